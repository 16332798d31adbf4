'use strict';
// The device-login states on a virtual clock: expiry, the polling interval, one use per code.
const test = require('node:test');
const assert = require('node:assert/strict');
const { DeviceLogins } = require('../graph/DeviceLogins');

function logins() {
  const clock = { now: 1_000_000 };
  const devices = new DeviceLogins({ expiresInSeconds: 420, intervalSeconds: 5, now: () => clock.now });
  return { devices, clock };
}

function subcodeOf(action) {
  try {
    action();
  } catch (error) {
    return error.extra.subcode;
  }
  return 'answered';
}

test('a code expires after expires_in, approved or not', () => {
  const { devices, clock } = logins();
  const login = devices.start(['public_profile']);
  clock.now += 419_000;
  assert.ok(devices.findPending(login.userCode));
  clock.now += 1_000;
  assert.equal(devices.findPending(login.userCode), null);
  assert.equal(devices.decide(login.userCode, 'approve', 'p1'), false);
  assert.equal(subcodeOf(() => devices.poll(login.code)), 1349152);
});

test('polls closer than the interval are told to slow down, at the interval they are pending', () => {
  const { devices, clock } = logins();
  const login = devices.start([]);
  const pollAfter = (ms) => {
    clock.now += ms;
    return subcodeOf(() => devices.poll(login.code));
  };
  assert.deepEqual([pollAfter(0), pollAfter(1_000), pollAfter(4_600), pollAfter(5_000)], [1349174, 1349172, 1349174, 1349174]);
});

test('an approval is handed out once, with the account chosen; the user code may be typed loosely', () => {
  const { devices, clock } = logins();
  const login = devices.start(['public_profile', 'user_friends']);
  const typed = `${login.userCode.slice(0, 4).toLowerCase()}-${login.userCode.slice(4)}`;
  assert.equal(devices.decide(typed, 'approve', 'p7'), true);
  assert.equal(devices.decide(login.userCode, 'deny'), false, 'decided already');
  clock.now += 5_000;
  assert.deepEqual(devices.poll(login.code), { playerId: 'p7', scopes: ['public_profile', 'user_friends'] });
  assert.throws(() => devices.poll(login.code), (error) => error.code === 100);
});

test('user codes are distinct and made of unambiguous characters', () => {
  const { devices } = logins();
  const codes = new Set(Array.from({ length: 200 }, () => devices.start([]).userCode));
  assert.equal(codes.size, 200);
  for (const code of codes) assert.match(code, /^[A-HJ-NP-Z2-9]{8}$/);
});
