'use strict';
// Every player record belongs to the user in its "userid": only that user writes it, everyone
// reads it. The rules are checked here and not left to the client, which could send any ACL.
/* global Parse */

const { ownedClasses } = require('../schema');

function forbid(message) {
  throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, message);
}

function ownerAcl(user) {
  const acl = new Parse.ACL(user);
  acl.setPublicReadAccess(true);
  return acl;
}

function aclText(acl) {
  const entries = Object.entries(acl.toJSON()).map(([who, rights]) => [
    who,
    { read: rights.read === true, write: rights.write === true },
  ]);
  return JSON.stringify(entries.sort(([left], [right]) => left.localeCompare(right)));
}

function sameAcl(left, right) {
  return aclText(left) === aclText(right);
}

function ownerId(object) {
  const owner = object && object.get('userid');
  return owner && owner.id;
}

function requireCaller(request) {
  if (!request.user) forbid('log in before writing player records');
  return request.user;
}

// The field of each class that names the player's social id; friends find records by it.
const socialIdFields = { playerdata: 'fbid', FBUserScore: 'fbID' };

// A player linked to the social network writes only its own id there, or it could post scores
// under a friend's. Anonymous players (a test login) have no social id to hold them to.
function checkSocialId(user, record) {
  const field = socialIdFields[record.className];
  const facebook = (user.get('authData') || {}).facebook;
  if (!facebook || !record.dirty(field)) return;
  if (record.get(field) !== facebook.id) forbid(`"${field}" must be the logged-in player's own id`);
}

function checkSave(request) {
  if (request.master) return;
  const user = requireCaller(request);
  const record = request.object;
  if (request.original && ownerId(request.original) !== user.id) {
    forbid('this record belongs to another player');
  }
  if (ownerId(record) !== user.id) forbid('"userid" must be the logged-in user');
  checkSocialId(user, record);
  // An update without an ACL carries the stored one, which this check set before.
  const acl = ownerAcl(user);
  if (record.getACL() && !sameAcl(record.getACL(), acl)) {
    forbid('the ACL of a player record is set by the server');
  }
  record.setACL(acl);
}

function checkDelete(request) {
  if (request.master) return;
  const user = requireCaller(request);
  if (ownerId(request.object) !== user.id) forbid('this record belongs to another player');
}

// A pattern the game sends matches its own text only: every pattern character escaped, no options.
function isLiteralPattern(pattern) {
  return typeof pattern === 'string' && /^(?:[^\\^$.|?*+()[\]{}]|\\[\\^$.|?*+()[\]{}])*$/.test(pattern);
}

// Every constraint of a "where", however deeply nested under $or/$and/$nor.
function checkConstraints(where) {
  if (Array.isArray(where)) {
    where.forEach(checkConstraints);
    return;
  }
  if (!where || typeof where !== 'object') return;
  if ('$regex' in where && (!isLiteralPattern(where.$regex) || '$options' in where)) {
    forbid('only literal patterns are searched in player records');
  }
  Object.values(where).forEach(checkConstraints);
}

// A client-made pattern could match every id or take the database's time; the game's finds use
// exact values, memberships and literal patterns only.
function checkFind(request) {
  if (request.master) return;
  checkConstraints(request.query.toJSON().where);
}

for (const className of ownedClasses) {
  Parse.Cloud.beforeSave(className, checkSave);
  Parse.Cloud.beforeDelete(className, checkDelete);
  Parse.Cloud.beforeFind(className, checkFind);
}
