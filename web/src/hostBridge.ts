// The page's side of the host commands. The window shell places
// `HostBridge` in the page before our scripts run; a plain browser has none.

export interface HostBridge {
  invoke(command: string, args: object, options?: object): Promise<unknown>;
}

declare global {
  interface Window {
    HostBridge?: HostBridge;
  }
}

export const OPEN_COMMAND = "plugin:shell|open";

/** Hands a command to the host and returns the bridge's promise; rejects (never throws) without a bridge. */
export function invokeCommand(command: string, args: object = {}, options?: object): Promise<unknown> {
  const bridge = typeof window === "undefined" ? undefined : window.HostBridge;
  if (!bridge) return Promise.reject(new Error("HostBridge is not available"));
  try {
    return bridge.invoke(command, args, options);
  } catch (error) {
    return Promise.reject(error);
  }
}

/** Opens an address with the system's handler (or the named program); rejects with the host's refusal text. */
export async function openAddress(path: string, program?: string): Promise<void> {
  await invokeCommand(OPEN_COMMAND, { path, with: program });
}
