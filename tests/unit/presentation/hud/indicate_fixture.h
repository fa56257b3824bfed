#pragma once

#include <string>

#include "presentation/hud/indicate.h"
#include "presentation/hud/indicate_data.h"
#include "presentation/hud/indicate_resource.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

// The sprite-frame world plus indicator files: the sample gauge of Data/, or files written
// from XML texts into the temporary folder.
class IndicateTest : public SpriteFrameTest {
protected:
    const IndicateData* LoadIndicate(const std::string& path)
    {
        IndicateResource* resource = cache_.LoadOrShare<IndicateResource>(path);
        if (!resource)
            return nullptr;
        loaded_.push_back(resource);
        return resource->Get();
    }

    const IndicateData* LoadIndicateText(const std::string& name, const std::string& xml)
    {
        const std::filesystem::path path = folder_.Path() / name;
        WriteFile(path, xml);
        return LoadIndicate(path.string());
    }

    const IndicateData* Gauge() { return LoadIndicate("tests/fixtures/data/Indicate/Gauge.xml"); }

    // A sprite frame of dummy bones G1 to G4 and a text bone, with one 10-frame animation
    // "Anim"; written once per test.
    std::string DummySprite()
    {
        const std::filesystem::path path = folder_.Path() / "Dummies.xml";
        WriteFile(path, R"(<S><Font><Small Path="Data/Font/Small.xml" /></Font>
            <Bone><Bone Name="G1" /><Bone Name="G2" /><Bone Name="G3" /><Bone Name="G4" />
            <Bone Name="Text" Font="Small" /></Bone>
            <Anime><A Name="Anim" End="10"><T Name="G4"><Pos Frame="0" Pos="0,0" /></T></A></Anime></S>)");
        return path.string();
    }
};
