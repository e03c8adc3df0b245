#pragma once
// AnlyStaInspector: what the tests look at and set inside a CAnlySta (it is the class's
// friend).
#include <memory>
#include <string>
#include <utility>

#include "metrics/anly_sta.h"
#include "metrics/anly_sta_impl.h"
#include "metrics/flow_seam/pathwork_flow.h"

struct AnlyStaInspector {
    static int FlowInits(const CAnlySta& object) {
        return dynamic_cast<const PathworkFlow&>(object.impl->engine.Flow()).InitCount();
    }
    static const std::string& AuxBase(const CAnlySta& object) { return object.impl->auxBasePath; }
    static int PathLimit(const CAnlySta& object) { return object.impl->pathLimit; }
    static int LanguageCode(const CAnlySta& object) { return object.impl->languageCode; }
    static int EngineLanguageCode(const CAnlySta& object) { return object.impl->engine.LanguageCode(); }
    static std::size_t EngineFunctions(const CAnlySta& object) { return object.impl->engine.Tables().functions.size(); }
    static const CFunMetricEngine& Engine(const CAnlySta& object) { return object.impl->engine; }
    // Gives the object's engine another flow object; the returned pointer stays valid as
    // long as the object keeps that flow object.
    template <typename Flow>
    static Flow* UseFlow(CAnlySta& object, std::unique_ptr<Flow> flow) {
        Flow* raw = flow.get();
        object.impl->engine.SetFlow(std::move(flow));
        return raw;
    }
};
