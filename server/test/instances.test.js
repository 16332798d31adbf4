'use strict';
// Two Parse instances on one database and one cache: what one writes the other reads, and a
// session logged out on one is refused by the other at once, not after a cache lifetime.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const cloud = require('./support/cloud');

// Parse's logger would otherwise write files into the working folder.
process.env.PARSE_SERVER_LOGS_FOLDER = 'null';
const { RevocationSafeCache } = require('../parse/RevocationSafeCache');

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

// Parse drops a revoked session from the cache before it deletes the row; a request that reads
// the row in between must not put the session back for the cache lifetime.
test('a session revoked while its requests run is refused on both instances once the revoke answers', async () => {
  const rounds = 6;
  for (let round = 0; round < rounds; round += 1) {
    const player = await cloud.anonymousPlayer();
    const session = await cloud.parse('GET', '/sessions/me', { session: player.session });
    assert.equal(session.status, 200, JSON.stringify(session.body));
    let running = true;
    const flood = Array.from({ length: 8 }, async (_, lane) => {
      while (running) {
        await cloud.parse('GET', '/users/me', { instance: 1 + (lane % 2), session: player.session });
      }
    });
    await cloud.sleep(20);
    const revoke = await cloud.parse('DELETE', `/sessions/${session.body.objectId}`, { instance: 2, master: true });
    assert.equal(revoke.status, 200, JSON.stringify(revoke.body));
    running = false;
    await Promise.all(flood);
    for (const instance of [1, 2]) {
      const after = await cloud.parse('GET', '/users/me', { instance, session: player.session });
      assert.equal(after.body.code, 209, `round ${round}, instance ${instance}: ${JSON.stringify(after.body)}`);
    }
  }
});

// The same, at the cache itself: once a key is dropped, a put that comes late (from a request that
// read the session before its row was deleted) does not bring it back within the cache lifetime.
test('a dropped cache key stays dropped for the cache lifetime, then takes values again', async () => {
  const ttl = 300;
  const cache = new RevocationSafeCache({ socket: { path: path.join(cloud.dir, 'redis', 'redis.sock') } }, ttl);
  await cache.connect();
  try {
    const key = `test:${process.pid}:${Date.now()}`;
    await cache.put(key, { objectId: 'u1' });
    assert.deepEqual(await cache.get(key), { objectId: 'u1' });
    await cache.del(key);
    await cache.put(key, { objectId: 'u1' });
    assert.equal(await cache.get(key), null, 'a put after the drop is refused');
    await cloud.sleep(ttl + 100);
    await cache.put(key, { objectId: 'u2' });
    assert.deepEqual(await cache.get(key), { objectId: 'u2' }, 'the mark ends with the cache lifetime');
    await cache.del(key);
  } finally {
    await cache.handleShutdown();
  }
});
