'use strict';
// Social-graph files: the demo graph loads; a damaged one is refused with a message that says
// where, and a picture cannot be read from outside the graph's folder.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { SocialGraph } = require('../graph/SocialGraph');

const DEMO = path.join(__dirname, '..', '..', 'resources', 'social', 'demo-graph.json');

test('the demo graph: eight players with first names and pictures, every friendship both ways', () => {
  const graph = SocialGraph.load(DEMO);
  const players = graph.allPlayers();
  assert.equal(players.length, 8);
  for (const player of players) {
    assert.ok(player.first_name && player.pictureSvg.includes('<svg'), player.id);
    for (const friend of graph.friendsOf(player.id)) assert.ok(graph.areFriends(friend.id, player.id));
  }
  assert.ok(players.some((player) => !player.appUser), 'someone to invite');
});

test('damaged graphs are refused, saying what is wrong', () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'graph-test-'));
  const folder = path.join(root, 'graph');
  fs.mkdirSync(folder);
  fs.writeFileSync(path.join(root, 'outside.svg'), '<svg/>');
  const one = { id: '1', first_name: 'Ann', name: 'Ann A' };
  const two = { id: '2', first_name: 'Bo', name: 'Bo B' };
  const cases = [
    ['{"players": [', /not a readable JSON file/],
    [{ players: 'none' }, /"players" must be a list/],
    [{ players: [one, { ...two, id: '1' }] }, /"1" appears twice/],
    [{ players: [{ ...one, first_name: '' }] }, /players\[0\]\."first_name" must be a text/],
    [{ players: [{ ...one, id: 'a b' }] }, /players\[0\]\."id" takes letters/],
    [{ players: [one, two], friendships: [['1', '3']] }, /friendships\[0\] must be two different ids/],
    [{ players: [one], friendships: [['1', '1']] }, /friendships\[0\]/],
    [{ players: [{ ...one, picture: '../outside.svg' }] }, /inside the graph file's folder/],
    [{ players: [{ ...one, picture: 'missing.svg' }] }, /no file/],
    [{ players: [{ ...one, app_user: 'yes' }] }, /"app_user" must be true or false/],
  ];
  for (const [content, message] of cases) {
    const file = path.join(folder, 'graph.json');
    fs.writeFileSync(file, typeof content === 'string' ? content : JSON.stringify(content));
    assert.throws(() => SocialGraph.load(file), message, JSON.stringify(content));
  }
  fs.rmSync(root, { recursive: true });
});
