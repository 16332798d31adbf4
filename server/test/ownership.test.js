'use strict';
// With a valid session of player A, nothing of player B's can be written, and B's private
// fields cannot be read; what friends need (records, display names, the friend query) can.
const test = require('node:test');
const assert = require('node:assert/strict');
const cloud = require('./support/cloud');

const { pointer } = cloud;

async function create(player, className, fields) {
  const reply = await cloud.parse('POST', `/classes/${className}`, {
    session: player.session,
    body: { userid: pointer(player.id), ...fields },
  });
  assert.equal(reply.status, 201, JSON.stringify(reply.body));
  return reply.body.objectId;
}

async function setUp() {
  const a = await cloud.anonymousPlayer(`fb-a-${Date.now()}`);
  const b = await cloud.anonymousPlayer(`fb-b-${Date.now()}`);
  for (const player of [a, b]) {
    const named = await cloud.parse('PUT', `/users/${player.id}`, {
      session: player.session,
      body: { displayname: `name of ${player.fbid}`, profile: { facebookId: player.fbid, name: 'secret' } },
    });
    assert.equal(named.status, 200, JSON.stringify(named.body));
  }
  b.playerdata = await create(b, 'playerdata', { Gems_: '7', fbid: b.fbid, AdditionalData: {} });
  b.score = await create(b, 'FBUserScore', { score: 500, level: 3, stars: 2, fbID: b.fbid });
  return { a, b };
}

async function stored(className, objectId) {
  const reply = await cloud.parse('GET', `/classes/${className}/${objectId}`);
  assert.equal(reply.status, 200);
  return reply.body;
}

const refused = (reply, what) => {
  assert.ok([101, 119, 206].includes(reply.body.code), `${what} was not refused: ${reply.status} ${JSON.stringify(reply.body)}`);
};

test('player A can neither create, change nor delete player B\'s records', async () => {
  const { a, b } = await setUp();
  const before = { playerdata: await stored('playerdata', b.playerdata), score: await stored('FBUserScore', b.score) };
  const attempts = [
    ['create playerdata as B', 'POST', '/classes/playerdata', { userid: pointer(b.id), Gems_: '999' }],
    ['create a score as B', 'POST', '/classes/FBUserScore', { userid: pointer(b.id), score: 9, level: 4, stars: 3 }],
    ['update B\'s playerdata', 'PUT', `/classes/playerdata/${b.playerdata}`, { Gems_: '999' }],
    ['take B\'s playerdata', 'PUT', `/classes/playerdata/${b.playerdata}`, { userid: pointer(a.id) }],
    ['update B\'s score', 'PUT', `/classes/FBUserScore/${b.score}`, { score: 1 }],
    ['open B\'s record to all', 'PUT', `/classes/playerdata/${b.playerdata}`, { ACL: { '*': { read: true, write: true } } }],
    ['delete B\'s playerdata', 'DELETE', `/classes/playerdata/${b.playerdata}`, undefined],
    ['delete B\'s score', 'DELETE', `/classes/FBUserScore/${b.score}`, undefined],
    ['rename B', 'PUT', `/users/${b.id}`, { displayname: 'renamed by A' }],
    ['rewrite B\'s profile', 'PUT', `/users/${b.id}`, { profile: { name: 'A' } }],
  ];
  for (const [what, method, route, body] of attempts) {
    refused(await cloud.parse(method, route, { session: a.session, body }), what);
  }
  const batch = await cloud.parse('POST', '/batch', {
    session: a.session,
    body: { requests: [{ method: 'PUT', path: `/parse/classes/playerdata/${b.playerdata}`, body: { Gems_: '999' } }] },
  });
  assert.ok(batch.body[0].error, JSON.stringify(batch.body));
  for (const [what, method, route, body] of attempts.slice(2, 6)) {
    refused(await cloud.parse(method, route, { body }), `${what} without a session`);
  }
  assert.deepEqual(await stored('playerdata', b.playerdata), before.playerdata);
  assert.deepEqual(await stored('FBUserScore', b.score), before.score);
  const user = await cloud.parse('GET', '/users/me', { session: b.session });
  assert.equal(user.body.displayname, `name of ${b.fbid}`);
  assert.equal(user.body.profile.name, 'secret');
});

test('a player\'s own records are owner-write, public-read, and stay theirs', async () => {
  const { a, b } = await setUp();
  const own = await create(a, 'playerdata', { Gems_: '5', fbid: a.fbid });
  const record = await stored('playerdata', own);
  assert.deepEqual(record.ACL, { [a.id]: { read: true, write: true }, '*': { read: true } });
  const update = await cloud.parse('PUT', `/classes/playerdata/${own}`, { session: a.session, body: { Gems_: '6' } });
  assert.equal(update.status, 200, JSON.stringify(update.body));
  const sameAcl = { '*': { read: true }, [a.id]: { write: true, read: true } };
  const withOwnAcl = await cloud.parse('PUT', `/classes/playerdata/${own}`, { session: a.session, body: { ACL: sameAcl } });
  assert.equal(withOwnAcl.status, 200, 'sending the ACL the record has is no change');
  const attempts = [
    ['hand the record to B', { userid: pointer(b.id) }],
    ['drop the owner', { userid: { __op: 'Delete' } }],
    ['open it to everyone', { ACL: { '*': { read: true, write: true } } }],
    ['give B write access', { ACL: { [a.id]: { read: true, write: true }, [b.id]: { write: true }, '*': { read: true } } }],
    ['hide it from everyone', { ACL: { [a.id]: { read: true, write: true } } }],
  ];
  for (const [what, body] of attempts) {
    refused(await cloud.parse('PUT', `/classes/playerdata/${own}`, { session: a.session, body }), what);
  }
  const createdOpen = await cloud.parse('POST', '/classes/FBUserScore', {
    session: a.session,
    body: { userid: pointer(a.id), score: 1, level: 1, stars: 1, ACL: { '*': { read: true, write: true } } },
  });
  refused(createdOpen, 'create a record open to all');
  const noOwner = await cloud.parse('POST', '/classes/FBUserScore', { session: a.session, body: { score: 1, level: 1 } });
  refused(noOwner, 'create a record without owner');
  const batch = await cloud.parse('POST', '/batch', {
    session: a.session,
    body: {
      requests: [1, 2].map((level) => ({
        method: 'POST',
        path: '/parse/classes/FBUserScore',
        body: { userid: pointer(a.id), score: 10 * level, level, stars: 1, fbID: a.fbid },
      })),
    },
  });
  assert.equal(batch.status, 200, 'a batch of own records is saved');
  assert.ok(batch.body.every((reply) => reply.success && reply.success.objectId), JSON.stringify(batch.body));
  const after = await stored('playerdata', own);
  assert.equal(after.Gems_, '6');
  assert.equal(after.userid.objectId, a.id);
  assert.deepEqual(after.ACL, record.ACL);
});

test('no client adds a class or a field', async () => {
  const { a } = await setUp();
  const attempts = [
    ['a new class', 'POST', '/classes/Cheats', { userid: pointer(a.id), x: 1 }],
    ['a new field', 'POST', '/classes/playerdata', { userid: pointer(a.id), Gems_: '1', godMode: true }],
    ['a new user field', 'PUT', `/users/${a.id}`, { isAdmin: true }],
    ['a schema', 'POST', '/schemas/Cheats', { className: 'Cheats' }],
  ];
  for (const [what, method, route, body] of attempts) {
    const reply = await cloud.parse(method, route, { session: a.session, body });
    assert.ok(reply.status >= 400, `${what} was accepted: ${JSON.stringify(reply.body)}`);
  }
  const typeChange = await cloud.parse('POST', '/classes/FBUserScore', {
    session: a.session,
    body: { userid: pointer(a.id), level: '3' },
  });
  assert.equal(typeChange.body.code, 111, 'a level as text is refused, not stored');
});

test('another player reads display names and records, never profile or authData', async () => {
  const { a, b } = await setUp();
  const user = await cloud.parse('GET', `/users/${b.id}`, { session: a.session });
  assert.equal(user.status, 200);
  assert.equal(user.body.displayname, `name of ${b.fbid}`);
  assert.equal(user.body.profile, undefined);
  assert.equal(user.body.authData, undefined);
  const listed = await cloud.parse('GET', '/users', { session: a.session, query: { where: { objectId: b.id } } });
  assert.equal(listed.body.results.length, 1);
  assert.equal(listed.body.results[0].profile, undefined);
  assert.equal(listed.body.results[0].authData, undefined);
  const probe = await cloud.parse('GET', '/users', {
    session: a.session,
    query: { where: { objectId: b.id, 'profile.name': 'secret' } },
  });
  assert.ok(probe.status >= 400 || probe.body.results.length === 0, 'a protected field cannot be probed by a query');
  const own = await cloud.parse('GET', '/users/me', { session: b.session });
  assert.equal(own.body.profile.name, 'secret', 'the owner still reads their own profile');
});

test('the friends query: exact membership of ids, best score first, owners included', async () => {
  const { a, b } = await setUp();
  await create(a, 'FBUserScore', { score: 900, level: 3, stars: 3, fbID: a.fbid });
  const c = await cloud.anonymousPlayer(`${a.fbid}0`);
  await create(c, 'FBUserScore', { score: 950, level: 3, stars: 3, fbID: c.fbid });
  const reply = await cloud.parse('GET', '/classes/FBUserScore', {
    session: a.session,
    query: { where: { fbID: { $in: [a.fbid, b.fbid] }, level: 3 }, order: '-score', limit: '5', include: 'userid' },
  });
  assert.equal(reply.status, 200, JSON.stringify(reply.body));
  const rows = reply.body.results.map((row) => [row.fbID, row.score, row.userid.displayname]);
  assert.deepEqual(rows, [
    [a.fbid, 900, `name of ${a.fbid}`],
    [b.fbid, 500, `name of ${b.fbid}`],
  ]);
  const friendRow = reply.body.results[1];
  assert.equal(friendRow.userid.profile, undefined);
  assert.equal(friendRow.userid.authData, undefined);
  const players = await cloud.parse('GET', '/classes/playerdata', {
    session: a.session,
    query: { where: { fbid: { $in: [b.fbid, 'nobody', '.*'] } } },
  });
  assert.deepEqual(players.body.results.map((row) => row.Gems_), ['7']);
});
