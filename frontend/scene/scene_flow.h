#pragma once

#include <memory>

#include "engine/core/short_key.h"

class Scene;

// The makers of every scene, so that a scene names the one it leaves to without including
// it. Each gives the scene under its flow name.

// The title; the cursor key is the name of the scene being left (zero at start-up).
std::unique_ptr<Scene> MakeTitleScene(const ShortKey& cursor_key);
