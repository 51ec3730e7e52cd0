#include "shell/host_bridge_script.h"

namespace kavri::shell {
namespace {

// `invoke` serialises the argument record with JSON.stringify, so members
// whose value is undefined are dropped; an array or a byte buffer goes as raw
// bytes instead. The reply carries the answer or the refusal; a refusal
// rejects the promise with the text itself, not with an Error.
constexpr std::string_view bridge_body = R"js(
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
)js";

}  // namespace

std::string host_bridge_script(std::string_view transport) {
    std::string script = "(() => {\n  \"use strict\";\n  const send = ";
    script += transport;
    script += ";";
    script += bridge_body;
    script += "})();\n";
    return script;
}

}  // namespace kavri::shell
