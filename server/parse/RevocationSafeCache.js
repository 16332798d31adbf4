'use strict';
// The cache the Parse instances share, in Redis. Parse drops a revoked session from the cache
// before it deletes the session's row, and a request with that session on any instance that
// reads the row in between puts it back: valid everywhere for a cache lifetime after the revoke
// has answered. So a dropped key leaves a mark for a cache lifetime, and a put never overwrites
// a key that is there; a marked key reads as missing, which sends the request to the database.
const { RedisCacheAdapter } = require('parse-server');

// Never the start of a JSON text, so no cached value reads as the mark.
const DROPPED = '!dropped';

class RevocationSafeCache extends RedisCacheAdapter {
  // A failed read rejects, which Parse takes as a miss.
  async get(key) {
    await this.queue.enqueue(key);
    const value = await this.client.get(key);
    return value === null || value === DROPPED ? null : JSON.parse(value);
  }

  // As Parse's own: a lifetime of 0 stores nothing, one that is no number the default.
  async put(key, value, ttl = this.ttl) {
    await this.queue.enqueue(key);
    if (ttl === 0) return undefined;
    const lifetime = ttl === Infinity ? {} : { PX: typeof ttl === 'number' && ttl > 0 ? ttl : this.ttl };
    return this.client.set(key, JSON.stringify(value), { ...lifetime, NX: true });
  }

  async del(key) {
    await this.queue.enqueue(key);
    return this.client.set(key, DROPPED, { PX: this.ttl });
  }
}

module.exports = { RevocationSafeCache };
