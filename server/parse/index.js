'use strict';
// One Parse Server instance for a state folder: node parse/index.js DIR [NAME]. Listens on a
// free port of 127.0.0.1 and writes it to DIR/run/NAME.port (NAME: parse, parse-2, …) once
// /parse/health can answer. Instances share PostgreSQL and the Redis cache.
const http = require('node:http');
const path = require('node:path');

// Parse's logger otherwise writes files into the working folder; its console output already
// lands in DIR/logs/parse.log.
process.env.PARSE_SERVER_LOGS_FOLDER = 'null';
const express = require('express');
const { ParseServer } = require('parse-server');
const state = require('../lib/state');
const { listenOnFreePort, serveFromStateDir } = require('../lib/serve');
const { parseOptions } = require('./options');

serveFromStateDir('parse server', 'parse/index.js', async (dir) => {
  const name = process.argv[3] || 'parse';
  if (!/^parse(-[0-9]+)?$/.test(name)) throw new Error(`not an instance name: ${name}`);
  const secrets = state.readSecrets(dir);
  const settings = state.readSettings(dir);
  const ports = { postgres: state.readPort(dir, 'postgres'), graph: state.readPort(dir, 'graph') };
  const app = express();
  const server = http.createServer(app);
  const port = await listenOnFreePort(server);
  const serverURL = `http://127.0.0.1:${port}/parse`;
  const redisSocket = path.join(dir, 'redis', 'redis.sock');
  const parse = new ParseServer(parseOptions({ secrets, settings, ports, serverURL, redisSocket }));
  await parse.start();
  app.use('/parse', parse.app);
  state.writePort(dir, name, port);
  return server;
});
