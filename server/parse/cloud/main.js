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

function checkSave(request) {
  if (request.master) return;
  const user = requireCaller(request);
  const record = request.object;
  if (request.original && ownerId(request.original) !== user.id) {
    forbid('this record belongs to another player');
  }
  if (ownerId(record) !== user.id) forbid('"userid" must be the logged-in user');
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

for (const className of ownedClasses) {
  Parse.Cloud.beforeSave(className, checkSave);
  Parse.Cloud.beforeDelete(className, checkDelete);
}
