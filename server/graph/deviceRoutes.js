'use strict';
// POST /device/login, POST /device/login_status, and the verification page at /device.
const { GraphError } = require('./GraphError');
const { send, sendJson } = require('./httpIo');
const { enterCodePage, chooseAccountPage, resultPage } = require('./verificationPage');

// Data access (the profile, friends) lasts longer than a token: 90 days, as the API has it.
const DATA_ACCESS_SECONDS = 90 * 24 * 3600;

function scopesOf(parameters) {
  return String(parameters.scope || 'public_profile')
    .split(',')
    .map((scope) => scope.trim())
    .filter((scope) => /^[a-z_]{1,64}$/.test(scope));
}

function html(response, status, body) {
  send(response, status, 'text/html; charset=utf-8', body);
}

function deviceRoutes(context) {
  const { devices, tokens, graph } = context;
  return {
    startLogin(request, response, parameters) {
      const login = devices.start(scopesOf(parameters));
      sendJson(response, 200, {
        code: login.code,
        user_code: login.userCode,
        verification_uri: `${context.baseUrl}/device`,
        expires_in: login.expiresIn,
        interval: login.interval,
      });
    },

    loginStatus(request, response, parameters) {
      if (!parameters.code) throw GraphError.invalidParameter('The parameter code is required');
      const approved = devices.poll(parameters.code);
      graph.markAppUser(approved.playerId);
      const { token, claims } = tokens.issue({
        userId: approved.playerId,
        appId: context.appId,
        scopes: approved.scopes,
        lifetimeSeconds: context.tokenLifetimeSeconds,
      });
      sendJson(response, 200, {
        access_token: token,
        data_access_expiration_time: claims.issued_at + DATA_ACCESS_SECONDS,
        expires_in: context.tokenLifetimeSeconds,
      });
    },

    showPage(request, response, parameters) {
      if (parameters.user_code === undefined) {
        html(response, 200, enterCodePage());
        return;
      }
      const login = devices.findPending(parameters.user_code);
      if (!login) {
        html(response, 404, enterCodePage('That code is not valid or has expired. Check the code in the game.'));
        return;
      }
      html(response, 200, chooseAccountPage(login.userCode, graph.allPlayers(), login.scopes));
    },

    decide(request, response, parameters) {
      const decision = parameters.decision === 'approve' ? 'approve' : 'deny';
      const player = graph.player(String(parameters.player || ''));
      if (decision === 'approve' && !player) {
        html(response, 400, enterCodePage('Choose one of the accounts.'));
        return;
      }
      if (!devices.decide(parameters.user_code, decision, player && player.id)) {
        html(response, 404, enterCodePage('That code is not valid or has expired. Check the code in the game.'));
        return;
      }
      if (decision === 'approve') {
        html(response, 200, resultPage('You are logged in', `Logged in as ${player.name}. Return to the game.`));
      } else {
        html(response, 200, resultPage('Login cancelled', 'The game was not given access.'));
      }
    },
  };
}

module.exports = { deviceRoutes };
