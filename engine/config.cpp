/*
 * Keeps the single Config behind the static Create, Destroy and Get. Get returns null before
 * Create and after Destroy, and a second Create replaces the instance.
 */
#include "engine/config.h"

#include <memory>

namespace {
std::unique_ptr<Config> config;
}

void Config::Create()
{
    config = std::make_unique<Config>();
}

void Config::Destroy()
{
    config.reset();
}

Config* Config::Get()
{
    return config.get();
}
