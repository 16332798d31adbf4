'use strict';
// Cloud log-in: anonymous, and with the social network's token, which Parse checks with the
// Graph host; nothing but a token the host issued to that player gets a session.
const test = require('node:test');
const assert = require('node:assert/strict');
const { AccessTokens } = require('../graph/AccessTokens');
const cloud = require('./support/cloud');

const MIRA = '100000000000001';
const TOMAS = '100000000000002';

test('an anonymous player signs up and gets a session the server knows', async () => {
  const player = await cloud.anonymousPlayer();
  const me = await cloud.parse('GET', '/users/me', { session: player.session });
  assert.equal(me.status, 200);
  assert.equal(me.body.objectId, player.id);
});

test('a device login gives a token that logs in to the cloud, as the same user every time', async () => {
  const first = await cloud.graphPlayer(MIRA);
  const again = await cloud.deviceLogin(MIRA);
  const second = await cloud.cloudLoginWithGraph(MIRA, again.access_token);
  assert.equal(second.status, 200, JSON.stringify(second.body));
  assert.equal(second.body.objectId, first.id);
  assert.notEqual(second.body.sessionToken, first.session);
  const me = await cloud.parse('GET', '/users/me', { session: second.body.sessionToken });
  assert.equal(me.body.authData.facebook.id, MIRA);
});

test('tokens the Graph host did not issue to that player get no session (101)', async () => {
  const { access_token: tomasToken } = await cloud.deviceLogin(TOMAS);
  const secrets = cloud.readSecrets();
  const hostClock = new AccessTokens(secrets.graph_signing_secret, () => Date.now() - 3 * 3600 * 1000);
  const expired = hostClock.issue({ userId: MIRA, appId: cloud.settings.graph_app_id, scopes: [], lifetimeSeconds: 60 });
  const otherApp = new AccessTokens(secrets.graph_signing_secret).issue({
    userId: MIRA,
    appId: 'another-app',
    scopes: [],
    lifetimeSeconds: 3600,
  });
  const forged = new AccessTokens('a secret the client made up').issue({
    userId: MIRA,
    appId: cloud.settings.graph_app_id,
    scopes: [],
    lifetimeSeconds: 3600,
  });
  const [prefix, claims] = tomasToken.split('.');
  const claimsAsMira = Buffer.from(
    JSON.stringify({ ...JSON.parse(Buffer.from(claims, 'base64url')), user_id: MIRA }),
  ).toString('base64url');
  const cases = [
    ['another player\'s token', tomasToken],
    ['a token that expired', expired.token],
    ['a token of another app', otherApp.token],
    ['a token signed with another secret', forged.token],
    ['a token whose claims were rewritten', `${prefix}.${claimsAsMira}.${tomasToken.split('.')[2]}`],
    ['text that is no token', 'EAAGm0PX4ZCpsBAKZ'],
  ];
  for (const [name, token] of cases) {
    const login = await cloud.cloudLoginWithGraph(MIRA, token);
    assert.equal(login.body.code, 101, `${name}: ${JSON.stringify(login.body)}`);
    assert.equal(login.body.sessionToken, undefined, name);
  }
  const missing = await cloud.parse('POST', '/users', { body: { authData: { facebook: { id: MIRA } } } });
  assert.equal(missing.body.sessionToken, undefined);
});

test('a session that was logged out is refused', async () => {
  const player = await cloud.anonymousPlayer();
  const logout = await cloud.parse('POST', '/logout', { session: player.session, body: {} });
  assert.equal(logout.status, 200);
  const me = await cloud.parse('GET', '/users/me', { session: player.session });
  assert.equal(me.body.code, 209);
});
