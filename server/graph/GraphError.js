'use strict';
// An error answer in the Graph API's shape: {"error": {"message", "type", "code", ...}}.
const crypto = require('node:crypto');

class GraphError extends Error {
  constructor(status, code, message, extra = {}) {
    super(message);
    this.status = status;
    this.code = code;
    this.extra = extra;
  }

  toJson() {
    return {
      error: {
        message: this.message,
        type: this.extra.type || 'OAuthException',
        code: this.code,
        ...(this.extra.subcode !== undefined ? { error_subcode: this.extra.subcode } : {}),
        ...(this.extra.userTitle ? { error_user_title: this.extra.userTitle } : {}),
        ...(this.extra.userMessage ? { error_user_msg: this.extra.userMessage } : {}),
        fbtrace_id: crypto.randomBytes(8).toString('base64url'),
      },
    };
  }

  static invalidParameter(message) {
    return new GraphError(400, 100, `(#100) ${message}`, { type: 'GraphMethodException' });
  }

  static unknownPath() {
    return new GraphError(400, 803, '(#803) Some of the aliases you requested do not exist', {
      type: 'GraphMethodException',
    });
  }
}

module.exports = { GraphError };
