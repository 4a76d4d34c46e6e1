// Interpreter state: script slots, call and block stacks.
#pragma once

namespace tova {

struct ScriptState {};

}  // namespace tova
