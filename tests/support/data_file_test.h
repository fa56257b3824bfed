#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "presentation/resource/resource_manager.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/temporary_folder.h"

// Definition files of one kind written into a scratch folder and read through a cache of
// their own; paths that name Data/ find the game's files. Bodies are wrapped in the root
// element the fixture is made with; with an empty root they stand at the top level.
template <class Data, class DataResource>
class DataFileTest : public testing::Test {
protected:
    explicit DataFileTest(std::string root) : root_(std::move(root)), previous_(std::filesystem::current_path())
    {
        Log::Open((folder_.Path() / "Log.txt").string());
        std::filesystem::current_path(QUILL_SOURCE_DIR);
    }
    ~DataFileTest() override
    {
        for (Resource* resource : loaded_)
            resource->Release();
        std::filesystem::current_path(previous_);
    }

    std::string PathOf(const std::string& name) const { return (folder_.Path() / name).string(); }

    std::unique_ptr<Data> Parse(const std::string& body)
    {
        XmlElement document;
        XmlReader reader(document);
        reader.Feed(Wrapped(body));
        auto data = std::make_unique<Data>();
        data->Read(document, cache_);
        return data;
    }

    void Write(const std::string& name, const std::string& body) { WriteFile(PathOf(name), Wrapped(body)); }

    const Data* LoadFile(const std::string& name, const std::string& body)
    {
        Write(name, body);
        return Load(name);
    }

    const Data* Load(const std::string& name)
    {
        DataResource* resource = cache_.LoadOrShare<DataResource>(PathOf(name));
        if (!resource)
            return nullptr;
        loaded_.push_back(resource);
        return resource->Get();
    }

    std::string LogText() const { return ReadFile(folder_.Path() / "Log.txt"); }

    TemporaryFolder folder_;
    FakeGraphics graphics_;
    ResourceManager cache_{&graphics_.Device()};

private:
    std::string Wrapped(const std::string& body) const
    {
        return root_.empty() ? body : "<" + root_ + ">" + body + "</" + root_ + ">";
    }

    std::string root_;
    std::filesystem::path previous_;
    std::vector<Resource*> loaded_;
};
