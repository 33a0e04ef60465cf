#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "services/KitFakes.h"

// The kit's service as a kit object gives it, for one service under test: routines run on a component
// of the scene with their waits, posted actions on a later frame. Make it after the scene was reset.
class SceneAppService : public kit_fakes::FakeAppService {
public:
    class Host : public engine::Component {
        ENGINE_TYPE_NAME(Host)
    };

    SceneAppService() : host(engine::Scene::CreateObject("---ZephraApp---")->AddComponent<Host>()) {}

    void RunOnMainThread(Action action) override { engine::MainThread::Post(std::move(action)); }
    RoutineHandle StartRoutine(engine::Routine routine) override {
        return host ? host->StartRoutine(std::move(routine)) : 0;
    }
    void StopRoutine(RoutineHandle handle) override {
        if (host) host->StopRoutine(handle);
    }

    engine::Ref<Host> host;
};
