#pragma once
// The tracking-permission request. This platform asks for no such permission, so the class has no behaviour; it
// stays so that a port to a platform that does ask has one place to put it.

namespace Korvane::Analytics {

class ATTHelper {};

}  // namespace Korvane::Analytics
