#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "gameplay/enemy/enemy_data.h"
#include "presentation/resource/resource_manager.h"

// An enemy file read from the text inside its root, added to `kept`: the fixture that keeps
// it lets it outlive the enemies made of it.
inline const EnemyData& ReadEnemyRules(const std::string& body, ResourceManager& cache,
                                       std::vector<std::unique_ptr<EnemyData>>& kept)
{
    XmlElement document;
    XmlReader reader(document);
    reader.Feed("<EnemyFile>" + body + "</EnemyFile>");
    kept.push_back(std::make_unique<EnemyData>());
    kept.back()->Read(document, cache);
    return *kept.back();
}
