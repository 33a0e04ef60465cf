#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {

class Object;
class Component;
class SceneObject;
class Transform;
class Template;

// The one scene: it owns every scene object (and through them every component), makes and frees
// them, and runs the component lifecycle for the frame loop. Main thread only.
class Scene {
public:
    // A new empty object, the last child of `parent` (null: the last root). Active; no callbacks run.
    static SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // The same with a RectTransform.
    static SceneObject* CreateUIObject(std::string name, Transform* parent = nullptr);

    // Builds the template's object tree as the last child of `parent` (null: a root): objects,
    // transforms and components first, then every component's Configure (so "@" references find the
    // whole tree), then Awake and OnEnable for what is active. Bad content (an unknown component type,
    // an unknown or mistyped setting or key, a missing nested template, an unresolved reference) is
    // logged with its file and key and skipped. Names are kept as written (no suffix is added).
    // Null when the template's root is not an object.
    static SceneObject* Instantiate(const Template& templ, Transform* parent);
    // A copy of a live object tree as the last child of `parent` (null: a root), keeping the original's
    // names, active flags, tags, layers and local placement. Each component is made anew by its
    // registered type name and then copies itself (Component::CopyFrom: by default it is configured
    // again with the original's template settings, references into the copied tree mapped to the copy).
    // A component whose class is not registered cannot be copied: it is left out with an error line.
    static SceneObject* Instantiate(const SceneObject& original, Transform* parent);

    // Marks a scene object (with everything below it) or a component for destruction now; it is freed
    // at the end of the frame, with OnDisable and OnDestroy. Null, an asset, something already marked
    // and a transform (destroy its object instead; an error line) are ignored.
    static void Destroy(Object* object);
    // Frees at once, with OnDisable and OnDestroy. Safe during callbacks and while components are being
    // walked. Refs read null afterwards.
    static void DestroyImmediate(Object* object);

    // The first object with this name that is active in the hierarchy, searching the roots in order,
    // each depth first; null when none.
    static SceneObject* Find(std::string_view name);
    static int rootCount();
    // Throws std::out_of_range for an index outside [0, rootCount).
    static SceneObject* GetRoot(int index);

    // Frees every object at once (with their callbacks) and forgets pending starts, destructions and
    // routines: a fresh scene for tests and restarts. Frame hooks stay registered. Refused (an error
    // line) from inside a frame.
    static void Reset();

    // Runs `call` on behalf of `component` the way the engine runs its lifecycle hooks: an exception
    // escaping it is logged as "[Engine] Exception in <Type>.<hook> on \"<object>\": <what>" and
    // swallowed, so that the caller goes on with the next call. For platform systems that call into
    // components outside the lifecycle (pointer handlers).
    static void RunGuarded(Component* component, const char* hook, const std::function<void()>& call);

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class FrameLoop;
    friend class Application;
    friend class TemplateBuilder;

    // Lifecycle, called by SceneObject and Component.
    static void propagateActive(SceneObject* object, bool active);
    static void activateComponent(Component* component);
    // Routines stop and OnDisable runs (the object went inactive or the component is being freed).
    static void deactivateComponent(Component* component);
    // OnDisable only: the component itself was disabled.
    static void disableComponent(Component* component);
    static void enableComponent(Component* component);
    static void queueStart(Component* component);
    static void forgetComponent(Component* component);
    static void reparent(SceneObject* object, SceneObject* newParent, int index);
    static void moveSibling(SceneObject* object, int index);
    static std::vector<std::unique_ptr<SceneObject>>& siblingsOf(const SceneObject* object);
    static SceneObject* adopt(std::unique_ptr<SceneObject> object, SceneObject* parent);
    static SceneObject* createObject(std::string name, Transform* parent, bool rect, bool active);
    static void freeObject(SceneObject* object);
    static void freeComponent(Component* component);
    static void notifyDestroy(Component* component);

    // Frame phases, called by the frame loop.
    static void runStarts();
    static void runFixedUpdate();
    static void runUpdate();
    static void runLateUpdate();
    static void runRoutines();
    static void runEndOfFrame();
    static void broadcastPause(bool paused);
    static void broadcastFocus(bool focused);
    static void broadcastQuit();

    // Routines, called by Component.
    static RoutineId startRoutine(Component* owner, Routine routine);
    static void stopRoutine(RoutineId id);
    static void stopRoutinesOf(const Component* owner);
};

}  // namespace engine
