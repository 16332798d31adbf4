'use strict';
// User nodes and the friends edges in the Graph API's JSON shapes.
const crypto = require('node:crypto');
const { GraphError } = require('./GraphError');
const { parseFields } = require('./fields');
const { requestedSize } = require('./PictureStore');

const TEXT_FIELDS = new Set(['id', 'name', 'first_name', 'last_name', 'gender', 'birthday']);
const DEFAULT_LIMIT = 25;
const MAX_LIMIT = 5000;

function pictureData(context, player, parameters) {
  const size = requestedSize(parameters);
  return {
    height: size,
    is_silhouette: context.pictures.isSilhouette(player),
    url: `${context.baseUrl}/_pictures/${encodeURIComponent(player.id)}/${size}.png`,
    width: size,
  };
}

function userNode(context, player, fieldsText, defaults = ['id', 'name']) {
  const node = { id: player.id };
  for (const { name, modifiers } of parseFields(fieldsText, defaults)) {
    if (TEXT_FIELDS.has(name)) {
      if (player[name] !== undefined) node[name] = player[name];
    } else if (name === 'location') {
      if (player.location !== undefined) {
        const id = crypto.createHash('sha256').update(player.location).digest('hex').slice(0, 15);
        node.location = { id, name: player.location };
      }
    } else if (name === 'picture') {
      node.picture = { data: pictureData(context, player, modifiers) };
    } else {
      throw GraphError.invalidParameter(`Tried accessing nonexisting field (${name}) on node type (User)`);
    }
  }
  return node;
}

function pageLimit(parameters) {
  if (parameters.limit === undefined) return DEFAULT_LIMIT;
  const limit = Number(parameters.limit);
  if (!Number.isInteger(limit) || limit < 1) throw GraphError.invalidParameter('limit must be a positive integer');
  return Math.min(limit, MAX_LIMIT);
}

function cursor(index) {
  return Buffer.from(String(index)).toString('base64url');
}

function pageStart(parameters, total) {
  if (parameters.after === undefined) return 0;
  const index = Number(Buffer.from(String(parameters.after), 'base64url').toString('utf8'));
  if (!Number.isInteger(index) || index < 0 || index > total) throw GraphError.invalidParameter('after is not a cursor');
  return index + 1;
}

// One page of an edge, with cursors and a "next" address while more follow.
function edgePage(context, request, players, parameters, defaults, totalCount) {
  const limit = pageLimit(parameters);
  const start = pageStart(parameters, players.length);
  const page = players.slice(start, start + limit);
  const data = page.map((player) => userNode(context, player, parameters.fields, defaults));
  const result = { data, summary: { total_count: totalCount } };
  if (page.length > 0) {
    const last = start + page.length - 1;
    result.paging = { cursors: { before: cursor(start), after: cursor(last) } };
    if (last + 1 < players.length) {
      const next = new URL(request.url, context.baseUrl);
      next.searchParams.set('after', cursor(last));
      next.searchParams.set('limit', String(limit));
      next.searchParams.delete('access_token');
      result.paging.next = next.toString();
    }
  }
  return result;
}

// Friends who use the game, as /me/friends lists them.
function friendsEdge(context, request, player, parameters) {
  const friends = context.graph.friendsOf(player.id);
  const users = friends.filter((friend) => friend.appUser);
  return edgePage(context, request, users, parameters, ['id', 'name'], friends.length);
}

// Friends who do not use the game yet, who can be sent an invitation.
function invitableFriendsEdge(context, request, player, parameters) {
  const invitable = context.graph.friendsOf(player.id).filter((friend) => !friend.appUser);
  return edgePage(context, request, invitable, parameters, ['id', 'name', 'picture'], invitable.length);
}

module.exports = { userNode, pictureData, friendsEdge, invitableFriendsEdge };
