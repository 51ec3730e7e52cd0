// Places HostBridge in the page, over the transport `send`: a function that
// carries one message text to the host and returns a promise of the reply
// text. The window shell runs this as (<this function>)(<transport>); before
// any script of the page.
//
// `invoke` serialises the argument record with JSON.stringify, so members
// whose value is undefined are dropped; an array or a byte buffer goes as raw
// bytes instead. The reply carries the answer or the refusal; a refusal
// rejects the promise with the text itself, not with an Error.
(send) => {
  "use strict";
  const isBytes = (value) => Array.isArray(value) || value instanceof ArrayBuffer || ArrayBuffer.isView(value);
  const toBytes = (value) => {
    if (value instanceof ArrayBuffer) return Array.from(new Uint8Array(value));
    if (ArrayBuffer.isView(value)) return Array.from(new Uint8Array(value.buffer, value.byteOffset, value.byteLength));
    return Array.from(value, (item) => Number(item) & 0xff);
  };
  const invoke = (command, args = {}, options = {}) => {
    void options;
    let message;
    try {
      message = JSON.stringify(isBytes(args) ? { command, bytes: toBytes(args) } : { command, args });
    } catch (error) {
      return Promise.reject(error);
    }
    return send(message).then((replyText) => {
      const reply = JSON.parse(replyText);
      if (Object.prototype.hasOwnProperty.call(reply, "refusal")) throw reply.refusal;
      return reply.answer;
    });
  };
  Object.defineProperty(window, "HostBridge", {
    value: Object.freeze({ invoke }),
    writable: false,
    enumerable: false,
    configurable: false,
  });
}
