'use strict';
// Parse Server for one state folder: node parse/index.js DIR. Listens on a free port of
// 127.0.0.1 and writes it to DIR/run/parse.port once /parse/health can answer.
const http = require('node:http');

// Parse's logger otherwise writes files into the working folder; its console output already
// lands in DIR/logs/parse.log.
process.env.PARSE_SERVER_LOGS_FOLDER = 'null';
const express = require('express');
const { ParseServer } = require('parse-server');
const state = require('../lib/state');
const { parseOptions } = require('./options');

function listen(server) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve(server.address().port));
  });
}

async function main(dir) {
  const secrets = state.readSecrets(dir);
  const settings = state.readSettings(dir);
  const ports = { postgres: state.readPort(dir, 'postgres'), graph: state.readPort(dir, 'graph') };
  const app = express();
  const httpServer = http.createServer(app);
  const port = await listen(httpServer);
  const serverURL = `http://127.0.0.1:${port}/parse`;
  const parse = new ParseServer(parseOptions({ secrets, settings, ports, serverURL }));
  await parse.start();
  app.use('/parse', parse.app);
  state.writePort(dir, 'parse', port);
  const stop = () => httpServer.close(() => process.exit(0));
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

const dir = process.argv[2];
if (!dir) {
  console.error('usage: node parse/index.js DIR');
  process.exit(2);
}
main(dir).catch((error) => {
  console.error(`parse server failed to start: ${error && error.stack ? error.stack : error}`);
  process.exit(1);
});
