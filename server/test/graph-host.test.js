'use strict';
// The Graph host answers as the Graph API does: the game's requests by their real paths and
// JSON shapes, errors in the API's error shape, and nothing without a valid token.
const test = require('node:test');
const assert = require('node:assert/strict');
const cloud = require('./support/cloud');

const MIRA = '100000000000001';
const LEO = '100000000000006';
const FELIX = '100000000000008';
const HANA = '100000000000007';

let mira;
test.before(async () => {
  mira = (await cloud.deviceLogin(MIRA)).access_token;
});

test('the requests of the login and the map, by their real paths', async () => {
  const me = await cloud.graph('GET', '/me', { token: mira, params: { fields: 'first_name,id' } });
  assert.deepEqual(me.body, { id: MIRA, first_name: 'Mira' });
  const versioned = await cloud.graph('GET', `/v19.0/${MIRA}`, { token: mira, params: { fields: 'name,location' } });
  assert.deepEqual(versioned.body, { id: MIRA, name: 'Mira Castell' });
  const friends = await cloud.graph('GET', '/me/friends', {
    token: mira,
    params: { fields: 'id,picture.type(large)', limit: '50' },
  });
  assert.equal(friends.status, 200);
  assert.deepEqual(friends.body.data.map((friend) => friend.id), [
    '100000000000002',
    '100000000000003',
    '100000000000004',
    '100000000000005',
  ]);
  assert.equal(friends.body.summary.total_count, 5);
  const picture = friends.body.data[0].picture.data;
  assert.equal(picture.width, 200);
  const png = await fetch(picture.url);
  assert.equal(png.headers.get('content-type'), 'image/png');
  assert.deepEqual([...Buffer.from(await png.arrayBuffer()).subarray(0, 4)], [0x89, 0x50, 0x4e, 0x47]);
});

test('friends page by cursor; invitable friends are the friends who do not play yet', async () => {
  const first = await cloud.graph('GET', '/me/friends', { token: mira, params: { limit: '3' } });
  assert.equal(first.body.data.length, 3);
  const next = await fetch(first.body.paging.next, { headers: { Authorization: `Bearer ${mira}` } });
  const rest = await next.json();
  assert.deepEqual(rest.data.map((friend) => friend.id), ['100000000000005']);
  assert.equal(rest.paging.next, undefined);
  const invitable = await cloud.graph('GET', '/me/invitable_friends', { token: mira, params: { limit: '150' } });
  assert.deepEqual(invitable.body.data.map((friend) => [friend.id, friend.name]), [[LEO, 'Leo Marchetti']]);
  assert.match(invitable.body.data[0].picture.data.url, /^http:\/\/127\.0\.0\.1:\d+\/_pictures\//);
});

test('the picture: a redirect to a PNG of the size asked, or its data with redirect=false', async () => {
  const redirect = await cloud.graph('GET', `/${HANA}/picture`, { params: { type: 'large' } });
  assert.equal(redirect.status, 302);
  const image = await fetch(new URL(redirect.headers.get('location')));
  const bytes = Buffer.from(await image.arrayBuffer());
  assert.equal(bytes.readUInt32BE(16), 200, 'PNG width');
  assert.equal(bytes.readUInt32BE(20), 200, 'PNG height');
  const data = await cloud.graph('GET', `/${HANA}/picture`, { params: { width: '64', height: '32', redirect: 'false' } });
  assert.equal(data.body.data.width, 64);
  assert.equal(data.body.data.is_silhouette, false);
  const badSize = await cloud.graph('GET', `/${HANA}/picture`, { params: { type: 'huge' } });
  assert.equal(badSize.body.error.code, 100);
});

test('app requests go to friends only, 50 at most, and are recorded', async () => {
  await cloud.graph('POST', '/_test/reset');
  const sent = await cloud.graph('POST', '/me/apprequests', {
    token: mira,
    params: { message: 'Let\'s Play this Great Fun Game!', to: `${LEO},100000000000002`, title: 'Sugarloop', data: '' },
  });
  assert.equal(sent.status, 200, JSON.stringify(sent.body));
  assert.deepEqual(sent.body.to, [LEO, '100000000000002']);
  const stranger = await cloud.graph('POST', '/me/apprequests', { token: mira, params: { message: 'hi', to: FELIX } });
  assert.equal(stranger.body.error.code, 100);
  const tooMany = Array.from({ length: 51 }, (_, index) => String(index)).join(',');
  const crowd = await cloud.graph('POST', '/me/apprequests', { token: mira, params: { message: 'hi', to: tooMany } });
  assert.equal(crowd.body.error.code, 100);
  const recorded = await cloud.graph('GET', '/_test/apprequests');
  assert.equal(recorded.body.data.length, 1);
  assert.deepEqual(
    { from: recorded.body.data[0].from, to: recorded.body.data[0].to, title: recorded.body.data[0].title },
    { from: MIRA, to: [LEO, '100000000000002'], title: 'Sugarloop' },
  );
});

test('a link share is recorded as posted', async () => {
  await cloud.graph('POST', '/_test/reset');
  const share = {
    link: 'https://sugarloop.example/share',
    name: 'Level Completed',
    description: 'Completed Level 7 with score of 4200!',
    picture: 'https://sugarloop.example/share.png',
  };
  const posted = await cloud.graph('POST', '/me/feed', { token: mira, params: share });
  assert.match(posted.body.id, new RegExp(`^${MIRA}_\\d+$`));
  const feed = await cloud.graph('GET', '/_test/feed');
  assert.equal(feed.body.data.length, 1);
  assert.deepEqual({ ...feed.body.data[0], id: undefined, created_time: undefined }, {
    ...share,
    id: undefined,
    created_time: undefined,
    from: MIRA,
  });
  const notALink = await cloud.graph('POST', '/me/feed', { token: mira, params: { link: 'javascript:alert(1)' } });
  assert.equal(notALink.body.error.code, 100);
});

test('no token, a bad token, or someone else\'s edge: the API\'s errors', async () => {
  const cases = [
    ['no token', 'GET', '/me', undefined, 400, 2500],
    ['not a token', 'GET', '/me', 'garbage', 400, 190],
    ['a stranger\'s node', 'GET', `/${FELIX}`, mira, 400, 100],
    ['another user\'s friends', 'GET', `/${HANA}/friends`, mira, 403, 200],
    ['a field users have not', 'GET', '/me?fields=password', mira, 400, 100],
    ['a share without token', 'POST', '/me/feed', undefined, 400, 2500],
    ['an unknown path', 'GET', '/me/photos/x', mira, 400, 803],
  ];
  for (const [what, method, route, token, status, code] of cases) {
    const [pathOnly, query] = route.split('?');
    const params = Object.fromEntries(new URLSearchParams(query || ''));
    const reply = await cloud.graph(method, pathOnly, { token, params });
    assert.equal(reply.status, status, what);
    assert.equal(reply.body.error.code, code, `${what}: ${JSON.stringify(reply.body)}`);
    assert.equal(typeof reply.body.error.message, 'string');
  }
});

test('debug_token answers only with the app\'s own token', async () => {
  const secrets = cloud.readSecrets();
  const appToken = `${cloud.settings.graph_app_id}|${secrets.graph_app_secret}`;
  const valid = await cloud.graph('GET', '/debug_token', { params: { input_token: mira, access_token: appToken } });
  assert.equal(valid.body.data.is_valid, true);
  assert.equal(valid.body.data.user_id, MIRA);
  assert.equal(valid.body.data.app_id, cloud.settings.graph_app_id);
  const junk = await cloud.graph('GET', '/debug_token', { params: { input_token: 'junk', access_token: appToken } });
  assert.equal(junk.body.data.is_valid, false);
  for (const wrong of [mira, `${cloud.settings.graph_app_id}|guess`, '']) {
    const refused = await cloud.graph('GET', '/debug_token', { params: { input_token: mira, access_token: wrong } });
    assert.equal(refused.body.error.code, 190);
  }
});

test('the device flow: pending, slow down, declined, and a code used once', async () => {
  const started = await cloud.graph('POST', '/device/login', { params: { scope: 'public_profile' } });
  assert.deepEqual(Object.keys(started.body).sort(), ['code', 'expires_in', 'interval', 'user_code', 'verification_uri']);
  assert.match(started.body.verification_uri, /^http:\/\/127\.0\.0\.1:\d+\/device$/);
  const poll = () => cloud.graph('POST', '/device/login_status', { params: { code: started.body.code } });
  assert.equal((await poll()).body.error.error_subcode, 1349174);
  assert.equal((await poll()).body.error.error_subcode, 1349172);
  await fetch(`${cloud.graphUrl}/device`, {
    method: 'POST',
    body: new URLSearchParams({ user_code: started.body.user_code.toLowerCase(), decision: 'deny' }),
  });
  await cloud.sleep(started.body.interval * 1000);
  assert.equal((await poll()).body.error.error_subcode, 1349173);
  assert.equal((await poll()).body.error.code, 100, 'a declined code is gone');
  const unknown = await cloud.graph('POST', '/device/login_status', { params: { code: 'nope' } });
  assert.equal(unknown.body.error.code, 100);
});

test('bad input gets a clear error and the host goes on', async () => {
  const huge = await fetch(`${cloud.graphUrl}/me/feed`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${mira}`, 'content-type': 'application/x-www-form-urlencoded' },
    body: `message=${'x'.repeat(100 * 1024)}`,
  }).catch((error) => ({ status: 'reset', error }));
  assert.ok(huge.status === 413 || huge.status === 'reset', String(huge.status));
  const junkJson = await fetch(`${cloud.graphUrl}/me/feed`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${mira}`, 'content-type': 'application/json' },
    body: '{"link": ',
  });
  assert.equal((await junkJson.json()).error.code, 100);
  const badFields = await cloud.graph('GET', '/me', { token: mira, params: { fields: 'picture.type(large' } });
  assert.equal(badFields.body.error.code, 100);
  const badPath = await fetch(`${cloud.graphUrl}/%E0%A4%A/picture`);
  assert.equal((await badPath.json()).error.code, 100);
  const health = await cloud.graph('GET', '/health');
  assert.deepEqual(health.body, { status: 'ok' });
});
