'use strict';
// Reaching the servers that scripts/checks/cloud-server started (their state folder is in
// SUGARLOOP_CLOUD_DIR), the way the game does: Parse REST and the Graph API over HTTP.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const dir = process.env.SUGARLOOP_CLOUD_DIR;
if (!dir) throw new Error('SUGARLOOP_CLOUD_DIR is not set: run these tests through scripts/checks/cloud-server');

const port = (name) => fs.readFileSync(path.join(dir, 'run', `${name}.port`), 'utf8').trim();
const settings = JSON.parse(fs.readFileSync(path.join(dir, 'settings.json'), 'utf8'));
const parseUrl = `http://127.0.0.1:${port('parse')}/parse`;
const graphUrl = `http://127.0.0.1:${port('graph')}`;

// Instance 1 is the one the settings fragment names; the check starts two.
function instanceUrl(instance) {
  return instance === 1 ? parseUrl : `http://127.0.0.1:${port(`parse-${instance}`)}/parse`;
}

// `master`: with the master key, as an operator's tools send it.
async function parse(method, route, { body, session, query, instance = 1, master = false } = {}) {
  const url = new URL(`${instanceUrl(instance)}${route}`);
  for (const [key, value] of Object.entries(query || {})) {
    url.searchParams.set(key, typeof value === 'string' ? value : JSON.stringify(value));
  }
  const headers = { 'X-Parse-Application-Id': settings.app_id, 'Content-Type': 'application/json' };
  if (session) headers['X-Parse-Session-Token'] = session;
  if (master) headers['X-Parse-Master-Key'] = readSecrets().master_key;
  const reply = await fetch(url, { method, headers, body: body === undefined ? undefined : JSON.stringify(body) });
  return { status: reply.status, body: await reply.json() };
}

async function graph(method, route, { params, token } = {}) {
  const url = new URL(`${graphUrl}${route}`);
  const headers = token ? { Authorization: `Bearer ${token}` } : {};
  const options = { method, headers, redirect: 'manual' };
  if (method === 'GET') {
    for (const [key, value] of Object.entries(params || {})) url.searchParams.set(key, value);
  } else {
    options.body = new URLSearchParams(params || {});
  }
  const reply = await fetch(url, options);
  const type = reply.headers.get('content-type') || '';
  const body = type.startsWith('application/json') ? await reply.json() : Buffer.from(await reply.arrayBuffer());
  return { status: reply.status, headers: reply.headers, body };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls /device/login_status the way a client should: at the interval, while pending.
async function pollForToken(code, interval) {
  for (let attempt = 0; attempt < 30; attempt += 1) {
    await sleep(interval * 1000);
    const reply = await graph('POST', '/device/login_status', { params: { code } });
    if (reply.status === 200) return reply.body;
    if (reply.body.error.error_subcode !== 1349174) return reply.body;
  }
  throw new Error('the device login stayed pending');
}

// The whole device login, with the verification page answered over plain HTTP.
async function deviceLogin(playerId) {
  const started = await graph('POST', '/device/login', { params: { scope: 'public_profile,user_friends' } });
  assert.equal(started.status, 200);
  const decided = await fetch(`${graphUrl}/device`, {
    method: 'POST',
    body: new URLSearchParams({ user_code: started.body.user_code, player: playerId, decision: 'approve' }),
  });
  assert.equal(decided.status, 200);
  const status = await pollForToken(started.body.code, started.body.interval);
  assert.ok(status.access_token, JSON.stringify(status));
  return status;
}

async function cloudLoginWithGraph(playerId, token) {
  const expiration = new Date(Date.now() + 3600 * 1000).toISOString();
  return parse('POST', '/users', {
    body: { authData: { facebook: { id: playerId, access_token: token, expiration_date: expiration } } },
  });
}

// A player with a cloud session: { id, session, fbid }.
async function graphPlayer(playerId) {
  const { access_token: token } = await deviceLogin(playerId);
  const login = await cloudLoginWithGraph(playerId, token);
  assert.ok(login.body.sessionToken, JSON.stringify(login.body));
  return { id: login.body.objectId, session: login.body.sessionToken, fbid: playerId, token };
}

let anonymousCount = 0;
async function anonymousPlayer(fbid) {
  anonymousCount += 1;
  const login = await parse('POST', '/users', {
    body: { authData: { anonymous: { id: `test-${process.pid}-${Date.now()}-${anonymousCount}` } } },
  });
  assert.equal(login.status, 201, JSON.stringify(login.body));
  return { id: login.body.objectId, session: login.body.sessionToken, fbid };
}

function pointer(userId) {
  return { __type: 'Pointer', className: '_User', objectId: userId };
}

function readSecrets() {
  return JSON.parse(fs.readFileSync(path.join(dir, 'secrets.json'), 'utf8'));
}

module.exports = {
  dir,
  settings,
  parseUrl,
  graphUrl,
  parse,
  graph,
  sleep,
  pollForToken,
  deviceLogin,
  cloudLoginWithGraph,
  graphPlayer,
  anonymousPlayer,
  pointer,
  readSecrets,
};
