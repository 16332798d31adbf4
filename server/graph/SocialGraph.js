'use strict';
// Accounts and friendships from a social-graph file:
//   {"players": [{"id", "first_name", "last_name"?, "name", "picture"?, "app_user"?, ...}],
//    "friendships": [["id", "id"], ...]}
// "picture" is an SVG file relative to the graph file; "app_user": false marks a player who
// has not used the game yet (listed among invitable friends until a device login approves it).
const fs = require('node:fs');
const path = require('node:path');

const MAX_PICTURE_BYTES = 1024 * 1024;
const OPTIONAL_TEXT_FIELDS = ['last_name', 'gender', 'birthday'];

class SocialGraph {
  constructor(players, friendships) {
    this.players = new Map(players.map((player) => [player.id, player]));
    this.friends = new Map(players.map((player) => [player.id, []]));
    for (const [left, right] of friendships) {
      this.friends.get(left).push(right);
      this.friends.get(right).push(left);
    }
  }

  static load(file) {
    let raw;
    try {
      raw = JSON.parse(fs.readFileSync(file, 'utf8'));
    } catch (error) {
      throw new Error(`${file}: not a readable JSON file (${error.message})`);
    }
    return SocialGraph.fromJson(raw, path.dirname(file), file);
  }

  static fromJson(raw, baseDir, name) {
    const fail = (message) => {
      throw new Error(`${name}: ${message}`);
    };
    if (!raw || !Array.isArray(raw.players)) fail('"players" must be a list');
    const players = raw.players.map((entry, index) => readPlayer(entry, index, baseDir, fail));
    const ids = new Set();
    for (const player of players) {
      if (ids.has(player.id)) fail(`player id "${player.id}" appears twice`);
      ids.add(player.id);
    }
    const friendships = raw.friendships === undefined ? [] : raw.friendships;
    if (!Array.isArray(friendships)) fail('"friendships" must be a list of id pairs');
    const seen = new Set();
    const pairs = [];
    friendships.forEach((pair, index) => {
      const valid = Array.isArray(pair) && pair.length === 2 && pair.every((id) => ids.has(id));
      if (!valid || pair[0] === pair[1]) {
        fail(`friendships[${index}] must be two different ids of players`);
      }
      const key = [...pair].sort().join('\n');
      if (!seen.has(key)) pairs.push(pair);
      seen.add(key);
    });
    return new SocialGraph(players, pairs);
  }

  player(id) {
    return this.players.get(id);
  }

  allPlayers() {
    return [...this.players.values()];
  }

  friendsOf(id) {
    return (this.friends.get(id) || []).map((friendId) => this.players.get(friendId));
  }

  areFriends(left, right) {
    return (this.friends.get(left) || []).includes(right);
  }

  markAppUser(id) {
    const player = this.players.get(id);
    if (player) player.appUser = true;
  }
}

function readPlayer(entry, index, baseDir, fail) {
  const where = `players[${index}]`;
  if (!entry || typeof entry !== 'object') fail(`${where} must be an object`);
  const text = (key, required) => {
    const value = entry[key];
    if (value === undefined && !required) return undefined;
    if (typeof value !== 'string' || value.trim() === '') fail(`${where}."${key}" must be a text`);
    return value;
  };
  const id = text('id', true);
  if (!/^[0-9A-Za-z_-]{1,64}$/.test(id)) fail(`${where}."id" takes letters, digits, - and _`);
  const player = { id, first_name: text('first_name', true), name: text('name', true) };
  for (const key of OPTIONAL_TEXT_FIELDS) {
    const value = text(key, false);
    if (value !== undefined) player[key] = value;
  }
  const location = text('location', false);
  if (location !== undefined) player.location = location;
  if (entry.app_user !== undefined && typeof entry.app_user !== 'boolean') {
    fail(`${where}."app_user" must be true or false`);
  }
  player.appUser = entry.app_user !== false;
  const picture = text('picture', false);
  if (picture !== undefined) player.pictureSvg = readPicture(picture, baseDir, `${where}."picture"`, fail);
  return player;
}

// Pictures are read once here, and only from the graph file's own folder.
function readPicture(relative, baseDir, where, fail) {
  const file = path.resolve(baseDir, relative);
  const inside = path.relative(baseDir, file);
  if (inside.startsWith('..') || path.isAbsolute(inside) || !file.endsWith('.svg')) {
    fail(`${where} must be an .svg file inside the graph file's folder`);
  }
  let stat;
  try {
    stat = fs.statSync(file);
  } catch {
    fail(`${where}: no file ${file}`);
  }
  if (!stat.isFile() || stat.size > MAX_PICTURE_BYTES) fail(`${where}: ${file} is not an SVG of at most 1 MB`);
  const svg = fs.readFileSync(file, 'utf8');
  if (!svg.includes('<svg')) fail(`${where}: ${file} holds no SVG`);
  return svg;
}

module.exports = { SocialGraph };
