'use strict';
const http = require('node:http');
const state = require('../lib/state');
const dir = process.argv[2];
const s = http.createServer((req, res) => { res.setHeader('content-type','application/json'); res.end('{"status":"ok"}'); });
s.listen(0, '127.0.0.1', () => state.writePort(dir, 'graph', s.address().port));
process.on('SIGTERM', () => s.close(() => process.exit(0)));
