'use strict';
// Two Parse instances on one database and one cache: what one writes the other reads, and a
// session logged out on one is refused by the other at once, not after a cache lifetime.
const test = require('node:test');
const assert = require('node:assert/strict');
const cloud = require('./support/cloud');

test('a record saved through one instance is read through the other', async () => {
  const player = await cloud.anonymousPlayer('fb-instances');
  const saved = await cloud.parse('POST', '/classes/FBUserScore', {
    instance: 2,
    session: player.session,
    body: { userid: cloud.pointer(player.id), score: 42, level: 9, stars: 1, fbID: player.fbid },
  });
  assert.equal(saved.status, 201, JSON.stringify(saved.body));
  const read = await cloud.parse('GET', `/classes/FBUserScore/${saved.body.objectId}`, { instance: 1 });
  assert.equal(read.body.score, 42);
});

test('a logout on one instance ends the session on the other at once', async () => {
  const player = await cloud.anonymousPlayer();
  const seen = await cloud.parse('GET', '/users/me', { instance: 2, session: player.session });
  assert.equal(seen.status, 200, 'instance 2 knows (and caches) the session');
  const logout = await cloud.parse('POST', '/logout', { instance: 1, session: player.session, body: {} });
  assert.equal(logout.status, 200);
  const after = await cloud.parse('GET', '/users/me', { instance: 2, session: player.session });
  assert.equal(after.body.code, 209, JSON.stringify(after.body));
  const write = await cloud.parse('POST', '/classes/playerdata', {
    instance: 2,
    session: player.session,
    body: { userid: cloud.pointer(player.id), Gems_: '1' },
  });
  assert.equal(write.body.code, 209, 'nor can it write');
});
