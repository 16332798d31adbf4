'use strict';
// The Graph API host: routes each request, checks its access token, answers in the API's JSON
// shapes. Paths may carry a version prefix ("/v19.0/me"), as real clients send them.
const crypto = require('node:crypto');
const { GraphError } = require('./GraphError');
const { requestParameters, accessToken, send, sendJson } = require('./httpIo');
const { userNode, pictureData, friendsEdge, invitableFriendsEdge } = require('./userNodes');
const { requestedSize } = require('./PictureStore');
const { deviceRoutes } = require('./deviceRoutes');
const { publishRoutes } = require('./publishRoutes');

const VERSION_PREFIX = /^\/v\d+(\.\d+)?(?=\/)/;

function sameSecret(given, expected) {
  const left = crypto.createHash('sha256').update(String(given)).digest();
  const right = crypto.createHash('sha256').update(String(expected)).digest();
  return crypto.timingSafeEqual(left, right);
}

function decodeSegment(segment) {
  try {
    return decodeURIComponent(segment);
  } catch {
    throw GraphError.invalidParameter('The path is not valid percent-encoding');
  }
}

function tokenError(message, subcode) {
  return new GraphError(400, 190, message, subcode === undefined ? {} : { subcode });
}

class GraphHost {
  // context: graph, tokens, devices, pictures, appId, appSecret, tokenLifetimeSeconds, baseUrl
  constructor(context) {
    this.context = context;
    this.device = deviceRoutes(context);
    this.publish = publishRoutes(context);
  }

  async handle(request, response) {
    try {
      const url = new URL(request.url, this.context.baseUrl);
      const parameters = await requestParameters(request, url);
      const segments = url.pathname.replace(VERSION_PREFIX, '').split('/').filter(Boolean).map(decodeSegment);
      await this.route(request, response, segments, parameters);
    } catch (error) {
      if (error instanceof GraphError) {
        sendJson(response, error.status, error.toJson());
      } else {
        console.error(`graph: ${request.method} ${request.url.split('?')[0]} failed: ${error.message}`);
        sendJson(response, 500, new GraphError(500, 1, 'An unknown error occurred').toJson());
      }
    }
  }

  async route(request, response, segments, parameters) {
    const method = request.method;
    const [first, second, third] = segments;
    const key = `${method} ${segments.length === 1 ? first : `${first}/${second}`}`;
    switch (key) {
      case 'GET health':
        return sendJson(response, 200, { status: 'ok' });
      case 'POST device/login':
        return this.device.startLogin(request, response, parameters);
      case 'POST device/login_status':
        return this.device.loginStatus(request, response, parameters);
      case 'GET device':
        return this.device.showPage(request, response, parameters);
      case 'POST device':
        return this.device.decide(request, response, parameters);
      case 'GET debug_token':
        return this.debugToken(response, parameters);
      case 'GET _test/apprequests':
        return sendJson(response, 200, { data: this.publish.records.appRequests });
      case 'GET _test/feed':
        return sendJson(response, 200, { data: this.publish.records.feed });
      case 'POST _test/reset':
        this.publish.records.reset();
        return sendJson(response, 200, { success: true });
      default:
        break;
    }
    if (method === 'GET' && first === '_pictures' && segments.length === 3) {
      return this.pictureFile(response, second, third);
    }
    if (segments.length === 2 && second === 'picture' && method === 'GET') {
      return this.picture(request, response, first, parameters);
    }
    if (segments.length === 1 && method === 'GET') {
      const viewer = this.viewer(request, parameters);
      const player = first === 'me' ? viewer : this.visiblePlayer(viewer, first);
      return sendJson(response, 200, userNode(this.context, player, parameters.fields));
    }
    if (segments.length === 2) return this.edge(request, response, segments, parameters);
    throw GraphError.unknownPath();
  }

  edge(request, response, [node, edge], parameters) {
    const handlers = {
      'GET friends': () => sendJson(response, 200, friendsEdge(this.context, request, owner, parameters)),
      'GET invitable_friends': () =>
        sendJson(response, 200, invitableFriendsEdge(this.context, request, owner, parameters)),
      'POST apprequests': () => this.publish.sendAppRequest(request, response, parameters, owner),
      'POST feed': () => this.publish.shareLink(request, response, parameters, owner),
    };
    const handler = handlers[`${request.method} ${edge}`];
    if (!handler) throw GraphError.unknownPath();
    const owner = this.viewer(request, parameters);
    if (node !== 'me' && node !== owner.id) {
      throw new GraphError(403, 200, '(#200) Only the user of the access token can use this edge', {
        type: 'OAuthException',
      });
    }
    return handler();
  }

  // The player whose user token the request carries.
  viewer(request, parameters) {
    const token = accessToken(request, parameters);
    if (!token) {
      throw new GraphError(400, 2500, 'An active access token must be used to query information about the current user.');
    }
    const claims = this.context.tokens.read(token);
    if (!claims || claims.app_id !== this.context.appId) {
      throw tokenError('Invalid OAuth access token - Cannot parse access token');
    }
    if (this.context.tokens.isExpired(claims)) {
      throw tokenError('Error validating access token: Session has expired', 463);
    }
    const player = this.context.graph.player(claims.user_id);
    if (!player) throw tokenError('Error validating access token: The user is not known', 460);
    return player;
  }

  visiblePlayer(viewer, id) {
    const player = this.context.graph.player(id);
    if (!player || (player.id !== viewer.id && !this.context.graph.areFriends(viewer.id, player.id))) {
      throw new GraphError(400, 100, `(#100) Unsupported get request. Object with ID '${id}' does not exist or cannot be loaded`, {
        type: 'GraphMethodException',
      });
    }
    return player;
  }

  // /{id}/picture: a redirect to the picture itself, or its data with redirect=false.
  picture(request, response, node, parameters) {
    const player = node === 'me' ? this.viewer(request, parameters) : this.context.graph.player(node);
    if (!player) throw GraphError.invalidParameter(`No user with the id ${node}`);
    const data = pictureData(this.context, player, parameters);
    if (parameters.redirect === 'false' || parameters.redirect === '0') {
      return sendJson(response, 200, { data });
    }
    return send(response, 302, 'text/plain; charset=utf-8', '', { location: data.url });
  }

  async pictureFile(response, id, file) {
    const player = this.context.graph.player(id);
    if (!player) throw GraphError.unknownPath();
    if (file === 'picture.svg') {
      return send(response, 200, 'image/svg+xml', this.context.pictures.svg(player));
    }
    const match = /^(\d{1,4})\.png$/.exec(file);
    if (!match) throw GraphError.unknownPath();
    const size = requestedSize({ width: match[1] });
    const png = await this.context.pictures.png(player, size);
    response.writeHead(200, { 'content-type': 'image/png', 'content-length': png.length, 'cache-control': 'max-age=3600' });
    return response.end(png);
  }

  // The token check a server makes with its app token ("APP_ID|APP_SECRET").
  debugToken(response, parameters) {
    const [appId, appSecret] = String(parameters.access_token || '').split('|');
    if (appId !== this.context.appId || !sameSecret(appSecret || '', this.context.appSecret)) {
      throw tokenError('Invalid OAuth access token signature.');
    }
    if (!parameters.input_token) throw GraphError.invalidParameter('The parameter input_token is required');
    const claims = this.context.tokens.read(parameters.input_token);
    if (!claims) {
      return sendJson(response, 200, {
        data: { error: { code: 190, message: 'Invalid OAuth access token.' }, is_valid: false, scopes: [] },
      });
    }
    const expired = this.context.tokens.isExpired(claims);
    const known = Boolean(this.context.graph.player(claims.user_id));
    const data = {
      app_id: claims.app_id,
      type: 'USER',
      application: 'Sugarloop',
      data_access_expires_at: claims.issued_at + 90 * 24 * 3600,
      expires_at: claims.expires_at,
      is_valid: !expired && known && claims.app_id === this.context.appId,
      issued_at: claims.issued_at,
      scopes: claims.scopes,
      user_id: claims.user_id,
    };
    if (expired) data.error = { code: 190, message: 'Session has expired', subcode: 463 };
    return sendJson(response, 200, { data });
  }
}

module.exports = { GraphHost };
