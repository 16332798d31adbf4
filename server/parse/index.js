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
const { listenOnFreePort, serveFromStateDir } = require('../lib/serve');
const { parseOptions } = require('./options');

serveFromStateDir('parse server', 'parse/index.js', async (dir) => {
  const secrets = state.readSecrets(dir);
  const settings = state.readSettings(dir);
  const ports = { postgres: state.readPort(dir, 'postgres'), graph: state.readPort(dir, 'graph') };
  const app = express();
  const server = http.createServer(app);
  const port = await listenOnFreePort(server);
  const serverURL = `http://127.0.0.1:${port}/parse`;
  const parse = new ParseServer(parseOptions({ secrets, settings, ports, serverURL }));
  await parse.start();
  app.use('/parse', parse.app);
  state.writePort(dir, 'parse', port);
  return server;
});
