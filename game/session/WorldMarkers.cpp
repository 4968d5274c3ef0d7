// Registration of the world's data-only components, which have no source of their own.
#include "engine/core/ComponentRegistry.h"
#include "session/ChunkLogic.h"
#include "session/Chunck.h"
#include "session/EnvironmentC.h"

ENGINE_REGISTER_COMPONENT(ChunkLogic)
ENGINE_REGISTER_COMPONENT(Chunck)
ENGINE_REGISTER_COMPONENT(EnvironmentC)
