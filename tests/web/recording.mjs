// The native game's recording of a session (app/replay/recording.h): a line per frame.
import fs from 'node:fs';

const kinds = { d: 'down', D: 'down', m: 'move', u: 'up', c: 'cancel' };

export function readRecording(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  const recording = { seed: 0, frames: [] };
  for (const line of lines) {
    const words = line.trim().split(/\s+/);
    if (words[0] === 'seed') recording.seed = Number(words[1]);
    if (words[0] !== 'f') continue;
    const frame = { fingers: [] };
    for (let i = 2; i < words.length;) {
      const kind = kinds[words[i]];
      if (words[i] === 's' || words[i] === 'a') {
        throw new Error(`${file}: the session changed its screen or focus, which the browser test does not play`);
      } else if (words[i] === 'k') {
        throw new Error(`${file}: the session pressed a key, which the browser test does not play`);
      } else if (!kind) {
        throw new Error(`${file}: unknown change '${words[i]}' in '${line}'`);
      }
      const finger = Number(words[i + 1]);
      if (kind === 'cancel') {
        frame.fingers.push({ kind, finger });
        i += 2;
      } else {
        frame.fingers.push({ kind, finger, position: { x: Number(words[i + 2]), y: Number(words[i + 3]) } });
        i += 4;
      }
    }
    recording.frames.push(frame);
  }
  return recording;
}

// Every finger change with its frame, each marked for the hand that plays it: a tap (down,
// then up with no move and no other finger on the screen meanwhile) is the mouse's, the
// rest is the touch screen's.
export function gestures(recording) {
  const changes = [];
  const open = new Map();  // finger -> the changes of its gesture so far
  recording.frames.forEach((frame, index) => {
    for (const finger of frame.fingers) {
      const change = { ...finger, frame: index, byMouse: false };
      changes.push(change);
      if (change.kind === 'down') {
        for (const gesture of open.values()) gesture.crowded = true;
        open.set(change.finger, { changes: [change], crowded: open.size > 0 });
        continue;
      }
      const gesture = open.get(change.finger);
      if (!gesture) continue;
      gesture.changes.push(change);
      if (change.kind === 'up' || change.kind === 'cancel') {
        open.delete(change.finger);
        const tap = !gesture.crowded && gesture.changes.length === 2 && change.kind === 'up';
        for (const part of gesture.changes) part.byMouse = tap;
      }
    }
  });
  return changes;
}
