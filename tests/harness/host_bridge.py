"""Calling the host from inside the page, as the page's own scripts do."""

# The footer link's address, the one the page opens.
MAKER_ADDRESS = "https://nalto.ch/naltokavri?utm_source=naltokavri&utm_medium=app"
# The footer link, once the page has drawn it.
MAKER_LINK = "a[href='#']"

# Resolves with {answer} or {refusal, type}: what the page's promise gave.
INVOKE = """
const [command, args, done] = arguments;
const payload = args && args.bytes ? Uint8Array.from(args.bytes) : args;
window.HostBridge.invoke(command, payload).then(
  (answer) => done({answer}),
  (refusal) => done({refusal: String(refusal), type: typeof refusal}));
"""
