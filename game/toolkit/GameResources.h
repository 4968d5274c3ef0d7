#pragma once
// Reserved for resources loaded by name; holds nothing yet.

class GameResources {};
