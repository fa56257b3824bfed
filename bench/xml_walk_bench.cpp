// Data loading: the walk a font loader makes over the Letter elements of a large header,
// one FindChild(name, previous) per element.
#include "engine/core/xml_element.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void WalkChildrenByName(benchmark::State& state)
{
    XmlElement header("Header");
    for (int i = 0; i < state.range(0); ++i)
        header.AddChild(std::make_unique<XmlElement>("Letter"));
    for (auto _ : state) {
        int count = 0;
        for (const XmlElement* letter = header.FindChild("Letter"); letter; letter = header.FindChild("Letter", letter))
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(WalkChildrenByName)->Arg(1000)->Arg(20000)->Complexity();

}  // namespace
