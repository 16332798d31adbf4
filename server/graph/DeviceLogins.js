'use strict';
// The device-login flow of desktop and TV apps: the app asks for a code, shows the user code
// and the verification address, and polls until the person approves or denies on the
// verification page, or the code expires.
const crypto = require('node:crypto');
const { GraphError } = require('./GraphError');

// No letters or digits that read alike (0/O, 1/I).
const USER_CODE_ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
const USER_CODE_LENGTH = 8;
const MAX_OPEN_LOGINS = 1000;
// Polls arrive by timers; one a little early is not yet polling too often.
const POLL_TOLERANCE_MS = 500;

function deviceError(code, subcode, message, userTitle, userMessage) {
  return new GraphError(400, code, message, { subcode, userTitle, userMessage });
}

const errors = {
  pending: () =>
    deviceError(31, 1349174, 'The login has not been approved yet', 'Device Login Authorization Pending',
      'Enter the code on the verification page and approve the login.'),
  declined: () =>
    deviceError(31, 1349173, 'The login was declined', 'Device Login Declined', 'The login was declined.'),
  slowDown: () =>
    deviceError(17, 1349172, 'Polling too frequently; wait the interval between polls', 'Polling Too Frequently',
      'Wait a moment before asking again.'),
  expired: () =>
    deviceError(463, 1349152, 'The device login code has expired', 'Device Login Code Expired',
      'Start the login again for a new code.'),
  unknown: () => GraphError.invalidParameter('The parameter code is not a device login code'),
};

function normaliseUserCode(text) {
  return String(text || '').toUpperCase().replace(/[^A-Z0-9]/g, '');
}

class DeviceLogins {
  constructor({ expiresInSeconds, intervalSeconds, now = () => Date.now() }) {
    this.expiresInMs = expiresInSeconds * 1000;
    this.intervalMs = intervalSeconds * 1000;
    this.expiresInSeconds = expiresInSeconds;
    this.intervalSeconds = intervalSeconds;
    this.now = now;
    this.byCode = new Map();
    this.byUserCode = new Map();
  }

  start(scopes) {
    this.forgetExpired();
    if (this.byCode.size >= MAX_OPEN_LOGINS) {
      throw new GraphError(400, 4, '(#4) Too many device logins are open; try again later');
    }
    const login = {
      code: crypto.randomBytes(24).toString('hex'),
      userCode: this.newUserCode(),
      scopes,
      expiresAt: this.now() + this.expiresInMs,
      lastPollAt: null,
      state: 'pending',
      playerId: null,
    };
    this.byCode.set(login.code, login);
    this.byUserCode.set(login.userCode, login);
    return { code: login.code, userCode: login.userCode, expiresIn: this.expiresInSeconds, interval: this.intervalSeconds };
  }

  // What the app's poll gets: the approved login (once), or the reason to poll on or give up.
  poll(code) {
    const login = this.byCode.get(String(code || ''));
    if (!login) throw errors.unknown();
    const now = this.now();
    if (now >= login.expiresAt) {
      this.forget(login);
      throw errors.expired();
    }
    const tooSoon = login.lastPollAt !== null && now - login.lastPollAt < this.intervalMs - POLL_TOLERANCE_MS;
    login.lastPollAt = now;
    if (login.state === 'declined') {
      this.forget(login);
      throw errors.declined();
    }
    if (login.state === 'approved') {
      this.forget(login);
      return { playerId: login.playerId, scopes: login.scopes };
    }
    if (tooSoon) throw errors.slowDown();
    throw errors.pending();
  }

  // The login waiting for this user code, or null when there is none (or it expired).
  findPending(userCode) {
    const login = this.byUserCode.get(normaliseUserCode(userCode));
    if (!login || login.state !== 'pending' || this.now() >= login.expiresAt) return null;
    return { userCode: login.userCode, scopes: login.scopes };
  }

  decide(userCode, decision, playerId) {
    const login = this.byUserCode.get(normaliseUserCode(userCode));
    if (!login || login.state !== 'pending' || this.now() >= login.expiresAt) return false;
    login.state = decision === 'approve' ? 'approved' : 'declined';
    login.playerId = decision === 'approve' ? playerId : null;
    return true;
  }

  newUserCode() {
    for (;;) {
      const bytes = crypto.randomBytes(USER_CODE_LENGTH);
      const userCode = [...bytes].map((byte) => USER_CODE_ALPHABET[byte % USER_CODE_ALPHABET.length]).join('');
      if (!this.byUserCode.has(userCode)) return userCode;
    }
  }

  forget(login) {
    this.byCode.delete(login.code);
    this.byUserCode.delete(login.userCode);
  }

  forgetExpired() {
    const now = this.now();
    for (const login of this.byCode.values()) {
      if (now >= login.expiresAt) this.forget(login);
    }
  }
}

module.exports = { DeviceLogins, normaliseUserCode };
