'use strict';
// Access tokens are signed by the host (HMAC-SHA256 with the signing secret, which never
// leaves the server side), so a client can hold and pass them but never make one.
const crypto = require('node:crypto');

const PREFIX = 'SL1';

function encode(value) {
  return Buffer.from(JSON.stringify(value)).toString('base64url');
}

class AccessTokens {
  constructor(signingSecret, now = () => Date.now()) {
    this.secret = signingSecret;
    this.now = now;
  }

  sign(body) {
    return crypto.createHmac('sha256', this.secret).update(body).digest('base64url');
  }

  issue({ userId, appId, scopes, lifetimeSeconds }) {
    const issuedAt = Math.floor(this.now() / 1000);
    const claims = {
      user_id: userId,
      app_id: appId,
      scopes,
      issued_at: issuedAt,
      expires_at: issuedAt + lifetimeSeconds,
      nonce: crypto.randomBytes(9).toString('base64url'),
    };
    const body = `${PREFIX}.${encode(claims)}`;
    return { token: `${body}.${this.sign(body)}`, claims };
  }

  // The claims of a token this host signed, expired or not; null for anything else.
  read(token) {
    if (typeof token !== 'string' || token.length > 2048) return null;
    const parts = token.split('.');
    if (parts.length !== 3 || parts[0] !== PREFIX) return null;
    const body = `${parts[0]}.${parts[1]}`;
    const expected = Buffer.from(this.sign(body));
    const given = Buffer.from(parts[2]);
    if (given.length !== expected.length || !crypto.timingSafeEqual(given, expected)) return null;
    try {
      const claims = JSON.parse(Buffer.from(parts[1], 'base64url').toString('utf8'));
      return typeof claims.user_id === 'string' && Number.isInteger(claims.expires_at) ? claims : null;
    } catch {
      return null;
    }
  }

  isExpired(claims) {
    return claims.expires_at <= Math.floor(this.now() / 1000);
  }
}

module.exports = { AccessTokens };
