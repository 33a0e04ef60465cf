#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class TemplateProps;
class CopyContext;
struct ComponentSettings;

// A behaviour attached to a scene object. The engine calls the lifecycle hooks below; a component
// overrides those it needs. Rules, for every component:
// - Awake runs once, when the object is first active in the hierarchy (at once for a component added to
//   an active object; after Configure for one built from a template). It runs even when the component
//   is disabled.
// - OnEnable / OnDisable bracket the time the component is enabled on an active object.
// - Start runs once, at the frame loop's next Start phase after the component was first enabled (the
//   next frame, for one enabled during the updates), before its first Update.
// - Update and LateUpdate run every frame, FixedUpdate on every fixed step (Time::fixedDeltaTime), for
//   started components that are enabled on active objects, in ExecutionOrder (lower first), and for
//   equal orders in the order they started.
// - OnDestroy runs when the component is freed, if Awake ran.
// - OnApplicationPause, OnApplicationFocus and OnApplicationQuit reach every enabled component on an
//   active object.
// Kinds of component that per-frame walks pick out among many (the canvas walk), told once by each
// such class's constructor, so that a walk tests a bit where it would try a chain of dynamic_casts.
namespace component_kind {
inline constexpr uint8_t kGraphic = 1, kCanvasGroup = 2, kRectMask = 4, kCanvas = 8;
}  // namespace component_kind

// An exception escaping any hook is logged (engine::Log, error) and the frame goes on.
// Constructors must not touch the scene: sceneObject() is set only after construction.
class Component : public Object {
    ENGINE_TYPE_NAME(Component)

public:
    ~Component() override;

    // The object this component is attached to; never null once attached.
    SceneObject* sceneObject() const { return object_; }
    Transform* transform() const;
    // The scene object's name.
    const std::string& name() const override;
    void SetName(std::string name) override;

    bool enabled() const { return enabled_; }
    // Disabling stops Update and calls OnDisable; routines keep running.
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and awakened.
    bool isActiveAndEnabled() const { return live_; }
    // Destroy was asked for this component or its object; it is freed at the end of the frame.
    inline bool IsDestroying() const;

    // The component_kind bits of its class (0 for most).
    uint8_t kinds() const { return kinds_; }

    // Lower runs first within each phase. Read once, when the component first starts.
    virtual int ExecutionOrder() const { return 0; }

    // Shorthands for the same calls on the component's object.
    template <class T>
    T* GetComponent() const;
    template <class T, class... Args>
    T* AddComponent(Args&&... args) const;

    // Starts a frame-driven routine owned by this component. Its first step runs at once, inside the
    // call; later steps run each frame after Update, when the wait they asked for has passed. The
    // routine stops when it returns Wait::Done, when StopRoutine is called, or when the component is
    // destroyed or its object deactivated. On an inactive component nothing starts (an error line is
    // logged) and 0 is returned.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Reads this component's settings from a template (see TemplateProps). The default reads none, so
    // any setting given to a component that does not override this is reported as unknown. A component
    // declares its fields once with ENGINE_COMPONENT_FIELDS (platform/engine/ComponentFields.h), which
    // writes this and CopyFrom from the one list.
    virtual void Configure(const TemplateProps& props);
    // Makes this fresh component a copy of `source` (same class) for Instantiate(object). The default
    // re-applies the settings the source was configured with, references into the copied tree pointing
    // to the copy's objects; a component built by code copies as freshly constructed. A field list
    // then copies the listed fields' current values, mapping references with `context`.
    virtual void CopyFrom(const Component& source, const CopyContext& context);

    // The root of the field lists: a class with ENGINE_COMPONENT_FIELDS names itself here.
    using EngineFieldsOwner = Component;

protected:
    Component() = default;
    // For the constructors of the classes component_kind names.
    void MarkKind(uint8_t kind) { kinds_ |= kind; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame hooks. The defaults tell the scene that the component's class has no such hook,
    // and the component leaves that hook's pass after its first call: a pass visits only components
    // that override its hook. An override must not call these defaults.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

private:
    friend class Scene;
    friend class SceneObject;
    friend class Transform;
    friend class TemplateBuilder;
    friend struct ComponentPasses;

    // The per-frame passes, as bits of lacksHooks_.
    static constexpr uint8_t kFixedUpdatePass = 1, kUpdatePass = 2, kLatePass = 4;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not since
    bool started_ = false;
    bool destroyRequested_ = false;
    bool objectDestroying_ = false;  // its object's destroyRequested_, kept here for the update walk
    bool startQueued_ = false;
    bool inUpdateList_ = false;
    bool freeing_ = false;           // being freed on its own (not with its object)
    bool destroyNotified_ = false;   // OnDestroy has been called
    bool receivesCallbacks_ = true;  // false for transforms
    uint8_t kinds_ = 0;
    uint8_t lacksHooks_ = 0;  // per-frame hooks left to the defaults (bits of Scene's passes)
    int order_ = 0;
    std::string_view typeName_;  // TypeName(), taken when the component starts
    uint64_t updateSeq_ = 0;
    // The template settings this component was configured with, kept for copies; null when built by code.
    std::shared_ptr<const ComponentSettings> settings_;
};

}  // namespace engine

#include "platform/engine/SceneObject.h"
