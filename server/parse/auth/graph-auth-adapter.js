'use strict';
// Log-in with the social network: the access token in authData is checked with the Graph host
// (GET /debug_token with the app's own token), and is taken only when the host says it is valid,
// was issued to our app and belongs to the id the client claims. Anything else is error 101.
const { Parse } = require('parse/node');

const CHECK_TIMEOUT_MS = 5000;

function refuse(reason) {
  throw new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, `social login refused: ${reason}`);
}

async function fetchTokenInfo(token, options) {
  const url = new URL('/debug_token', options.graphUrl);
  url.searchParams.set('input_token', token);
  url.searchParams.set('access_token', `${options.graphAppId}|${options.graphAppSecret}`);
  let reply;
  try {
    reply = await fetch(url, { signal: AbortSignal.timeout(CHECK_TIMEOUT_MS) });
  } catch {
    refuse('the social network cannot be reached');
  }
  let body;
  try {
    body = await reply.json();
  } catch {
    refuse('the social network sent no readable answer');
  }
  if (!reply.ok || !body || typeof body.data !== 'object' || body.data === null) {
    refuse('the social network did not accept the token check');
  }
  return body.data;
}

async function validateAuthData(authData, options) {
  const id = authData && authData.id;
  const token = authData && authData.access_token;
  if (typeof id !== 'string' || id === '' || typeof token !== 'string' || token === '') {
    refuse('authData needs "id" and "access_token"');
  }
  const info = await fetchTokenInfo(token, options);
  if (info.is_valid !== true) refuse('the token is not valid');
  if (String(info.app_id) !== String(options.graphAppId)) refuse('the token is for another app');
  if (String(info.user_id) !== id) refuse('the token belongs to another user');
}

// The app is checked inside validateAuthData, from the token's own app_id.
function validateAppId() {
  return Promise.resolve();
}

module.exports = { validateAuthData, validateAppId };
