/*
 * Keeps one program-wide copy of the hook table, which an installation replaces whole.
 */
#include "main/shell_hooks.h"

namespace {

ShellHooks g_shellHooks;

}  // namespace

const ShellHooks& GetShellHooks() { return g_shellHooks; }

void SetShellHooks(const ShellHooks& hooks) { g_shellHooks = hooks; }
