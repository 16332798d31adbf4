'use strict';
// What a player with a valid session might try beyond plain writes: replaying tokens, posting
// under a friend's social id, and smuggling operators, patterns or SQL through the values the
// game puts in its finds (friend ids, level numbers). All refused; nothing else changes.
const test = require('node:test');
const assert = require('node:assert/strict');
const cloud = require('./support/cloud');

const { pointer } = cloud;
const MIRA = '100000000000001';
const TOMAS = '100000000000002';

const refused = (reply, what) => {
  assert.ok(reply.status >= 400 && reply.body.code !== undefined, `${what} was not refused: ${reply.status} ${JSON.stringify(reply.body)}`);
};

async function scoreOf(player, level, score) {
  const reply = await cloud.parse('POST', '/classes/FBUserScore', {
    session: player.session,
    body: { userid: pointer(player.id), score, level, stars: 2, fbID: player.fbid },
  });
  assert.equal(reply.status, 201, JSON.stringify(reply.body));
  return reply.body.objectId;
}

test('replayed tokens: a logged-out session, another player\'s token, a used device code', async () => {
  const mira = await cloud.graphPlayer(MIRA);
  const logout = await cloud.parse('POST', '/logout', { session: mira.session });
  assert.equal(logout.status, 200);
  for (const instance of [1, 2]) {
    const replay = await cloud.parse('GET', '/users/me', { session: mira.session, instance });
    assert.equal(replay.body.code, 209, `instance ${instance} took a logged-out session`);
  }
  const asTomas = await cloud.cloudLoginWithGraph(TOMAS, mira.token);
  assert.equal(asTomas.body.code, 101, 'Mira\'s token logged in as Tomas');
  const started = await cloud.graph('POST', '/device/login', { params: { scope: 'public_profile' } });
  await fetch(`${cloud.graphUrl}/device`, {
    method: 'POST',
    body: new URLSearchParams({ user_code: started.body.user_code, player: TOMAS, decision: 'approve' }),
  });
  const first = await cloud.pollForToken(started.body.code, started.body.interval);
  assert.ok(first.access_token);
  await cloud.sleep(started.body.interval * 1000);
  const again = await cloud.graph('POST', '/device/login_status', { params: { code: started.body.code } });
  assert.equal(again.body.error.code, 100, 'a device code gave a second token');
});

test('a player linked to the social network writes only its own social id into records', async () => {
  const mira = await cloud.graphPlayer(MIRA);
  const since = { $gte: { __type: 'Date', iso: new Date().toISOString() } };
  const attempts = [
    ['a score under Tomas\'s id', 'FBUserScore', { score: 99999, level: 7, stars: 3, fbID: TOMAS }],
    ['a player record under Tomas\'s id', 'playerdata', { Gems_: '1', fbid: TOMAS }],
  ];
  for (const [what, className, fields] of attempts) {
    const reply = await cloud.parse('POST', `/classes/${className}`, {
      session: mira.session,
      body: { userid: pointer(mira.id), ...fields },
    });
    assert.equal(reply.body.code, 119, `${what}: ${JSON.stringify(reply.body)}`);
  }
  const own = await scoreOf(mira, 7, 100);
  const moved = await cloud.parse('PUT', `/classes/FBUserScore/${own}`, { session: mira.session, body: { fbID: TOMAS } });
  assert.equal(moved.body.code, 119, 'an own score moved to Tomas\'s id');
  const raised = await cloud.parse('PUT', `/classes/FBUserScore/${own}`, { session: mira.session, body: { score: 200 } });
  assert.equal(raised.status, 200, 'a record that keeps its id is saved');
  for (const className of ['FBUserScore', 'playerdata']) {
    const where = { userid: pointer(mira.id), createdAt: since, [className === 'playerdata' ? 'fbid' : 'fbID']: TOMAS };
    const underTomas = await cloud.parse('GET', `/classes/${className}`, { query: { where } });
    assert.deepEqual(underTomas.body.results, [], `a ${className} of Mira's under Tomas's id`);
  }
});

test('operators, patterns and SQL in friend ids and level numbers find nothing they should not', async () => {
  const a = await cloud.anonymousPlayer(`inj-a-${Date.now()}`);
  const b = await cloud.anonymousPlayer(`inj-b-${Date.now()}`);
  const bScore = await scoreOf(b, 3, 500);
  const find = (where, session = a.session) => cloud.parse('GET', '/classes/FBUserScore', { session, query: { where } });

  const refusedFinds = [
    ['a pattern matching every id', { fbID: { $regex: '.*' } }],
    ['a pattern with options', { fbID: { $regex: b.fbid, $options: 'i' } }],
    ['a slow pattern', { fbID: { $regex: '^(a+)+$' } }],
    ['a pattern under $or', { $or: [{ level: 3 }, { fbID: { $regex: '.' } }] }],
    ['a pattern on the player records', { fbid: { $regex: '^inj' } }],
    ['JavaScript', { $where: 'return true' }],
    ['a level as SQL', { level: '3 OR 1=1' }],
    ['a field name as SQL', { 'fbID" = fbID OR "level': 3 }],
  ];
  for (const [what, where] of refusedFinds) {
    const reply = await cloud.parse('GET', '/classes/FBUserScore', { session: a.session, query: { where } });
    refused(reply, what);
  }
  const playerPattern = await cloud.parse('GET', '/classes/playerdata', { query: { where: { fbid: { $regex: '^inj' } } } });
  refused(playerPattern, 'a pattern on the player records without a session');

  const quietFinds = [
    ['ids as SQL', { fbID: { $in: [`x' OR '1'='1`, `${b.fbid}'--`] } }],
    ['an operator as an id', { fbID: { $in: [JSON.stringify({ $ne: null }), '.*'] }, level: 3 }],
    ['a level as text of a number', { fbID: b.fbid, level: { $in: [`3; DELETE FROM "FBUserScore"`] } }],
  ];
  for (const [what, where] of quietFinds) {
    const reply = await find(where);
    assert.ok(reply.status >= 400 || reply.body.results.length === 0, `${what} found records: ${JSON.stringify(reply.body)}`);
  }
  const literal = await find({ fbID: { $regex: b.fbid.replace(/[\\^$.|?*+()[\]{}]/g, '\\$&') } });
  assert.deepEqual(literal.body.results.map((row) => row.objectId), [bScore], 'a literal pattern is the game\'s own find');
  const stored = await cloud.parse('GET', `/classes/FBUserScore/${bScore}`);
  assert.equal(stored.body.score, 500);
});
