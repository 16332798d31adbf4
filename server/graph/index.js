'use strict';
// The Graph API host for one state folder: node graph/index.js DIR. Reads the social graph
// named in DIR/settings.json, listens on a free port of 127.0.0.1 and writes it to
// DIR/run/graph.port.
const http = require('node:http');
const state = require('../lib/state');
const { listenOnFreePort, serveFromStateDir } = require('../lib/serve');
const { SocialGraph } = require('./SocialGraph');
const { AccessTokens } = require('./AccessTokens');
const { DeviceLogins } = require('./DeviceLogins');
const { PictureStore } = require('./PictureStore');
const { GraphHost } = require('./GraphHost');

const DEFAULTS = { device_expires_seconds: 420, device_interval_seconds: 5, token_lifetime_seconds: 60 * 24 * 3600 };

function setting(settings, key) {
  const value = settings[key] === undefined ? DEFAULTS[key] : settings[key];
  if (!Number.isInteger(value) || value < 1) throw new Error(`settings.json: "${key}" must be a positive integer`);
  return value;
}

serveFromStateDir('graph host', 'graph/index.js', async (dir) => {
  const secrets = state.readSecrets(dir);
  const settings = state.readSettings(dir);
  const context = {
    graph: SocialGraph.load(settings.graph_file),
    tokens: new AccessTokens(secrets.graph_signing_secret),
    devices: new DeviceLogins({
      expiresInSeconds: setting(settings, 'device_expires_seconds'),
      intervalSeconds: setting(settings, 'device_interval_seconds'),
    }),
    pictures: new PictureStore(),
    appId: settings.graph_app_id,
    appSecret: secrets.graph_app_secret,
    tokenLifetimeSeconds: setting(settings, 'token_lifetime_seconds'),
    baseUrl: '',
  };
  const host = new GraphHost(context);
  const server = http.createServer((request, response) => host.handle(request, response));
  server.requestTimeout = 30000;
  const port = await listenOnFreePort(server);
  context.baseUrl = `http://127.0.0.1:${port}`;
  state.writePort(dir, 'graph', port);
  return server;
});
