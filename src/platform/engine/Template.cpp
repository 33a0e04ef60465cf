/*
 * Turns template JSON into live scene objects, and live trees into copies. The FromJson functions
 * convert single values, TemplateProps hands them to a component and remembers which keys were
 * asked for, and TemplateBuilder walks the nodes. A build has three steps: buildNode creates
 * objects and attaches components, configurePending gives them their settings, and finish moves
 * the root to its parent. A copy replaces the first two with copyNode and CopyFrom, whose default
 * reuses the settings and reference targets saved by the first Configure. Bad content is reported
 * and the build goes on with the next item.
 */
#include "platform/engine/Template.h"

#include <charconv>
#include <exception>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

namespace engine {

// ---- setting values ----

namespace detail {

bool FromJson(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

// A number with a decimal point, even 3.0, is no integer here and is refused instead of being cut
// off.
template <class Int>
bool integerFromJson(const Json& j, Int& out) {
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return false;
        out = static_cast<Int>(v);
        return true;
    }
    return false;
}

bool FromJson(const Json& j, int32_t& out) {
    return integerFromJson(j, out);
}
bool FromJson(const Json& j, int64_t& out) {
    return integerFromJson(j, out);
}

bool FromJson(const Json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}

bool FromJson(const Json& j, float& out) {
    double d = 0;
    if (!FromJson(j, d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool FromJson(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

namespace {
// Entries beyond the array's size keep what the caller put in `out`, which is how the callers
// supply defaults. A bad element may leave `out` half filled; the callers pass a local array and
// use it only on success.
bool numbers(const Json& j, size_t minCount, size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!FromJson(j[i], out[i])) return false;
    }
    return true;
}
}  // namespace

bool FromJson(const Json& j, Vector2& out) {
    float v[2] = {0, 0};
    if (!numbers(j, 2, 2, v)) return false;
    out = {v[0], v[1]};
    return true;
}

bool FromJson(const Json& j, Vector3& out) {
    float v[3] = {0, 0, 0};
    if (!numbers(j, 2, 3, v)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool FromJson(const Json& j, Color& out) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        uint8_t channels[4] = {0, 0, 0, 255};
        // Two hex digits per channel. "#FF8000" has 7 characters, so i runs over 0, 1 and 2 and
        // alpha keeps its 255; "#FF800080" has 9, so i = 3 also reads alpha as 128.
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            const char* begin = text.data() + 1 + i * 2;
            const auto [end, ec] = std::from_chars(begin, begin + 2, channels[i], 16);
            // from_chars stops at the first character that is no hex digit, so "1G" would pass as
            // 1 without the check on `end`.
            if (ec != std::errc() || end != begin + 2) return false;
        }
        out = Color32{channels[0], channels[1], channels[2], channels[3]}.ToColor();
        return true;
    }
    float v[4] = {0, 0, 0, 1};
    if (!numbers(j, 3, 4, v)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace detail

// ---- TemplateProps ----

TemplateProps::TemplateProps(const Json& settings, Resolver resolver, ErrorSink errors)
    : settings_(settings), resolver_(std::move(resolver)), errors_(std::move(errors)) {}

// A successful lookup notes the key as read, and UnreadKeys later lists the rest. The result
// points into the settings and lasts no longer than they do.
const Json* TemplateProps::find(std::string_view key) const {
    if (!settings_.is_object()) return nullptr;
    const auto it = settings_.find(key);
    if (it == settings_.end()) return nullptr;
    read_.emplace(key);
    return &*it;
}

// Does not count as reading: a key that is only tested here is still listed by UnreadKeys.
bool TemplateProps::Has(std::string_view key) const {
    return settings_.is_object() && settings_.contains(key);
}

void TemplateProps::Error(std::string_view key, std::string_view message) const {
    if (errors_) errors_(key, message);
}

// Reads a record inside the settings with the same resolver. Its errors pass to this object's sink
// with the path in front: path "items[2]" and key "icon" arrive as "items[2].icon". The record has
// its own set of read keys, so its unknown keys need a ReportUnreadKeys call of their own.
TemplateProps TemplateProps::Nested(const Json& record, std::string path) const {
    ErrorSink errors = [parent = errors_, path = std::move(path)](std::string_view key,
                                                                  std::string_view message) {
        if (parent) parent(path + "." + std::string(key), message);
    };
    return TemplateProps(record, resolver_, std::move(errors));
}

void TemplateProps::ReportUnreadKeys() const {
    for (const auto& key : UnreadKeys()) Error(key, "unknown setting");
}

std::vector<std::string> TemplateProps::UnreadKeys() const {
    std::vector<std::string> keys;
    if (!settings_.is_object()) return keys;
    for (const auto& [key, value] : settings_.items()) {
        // "type" and "enabled" are taken by addComponent, not by the component's Configure.
        if (key != "type" && key != "enabled" && !read_.contains(key)) keys.push_back(key);
    }
    return keys;
}

// A reference must start with "@", which rfind at position 0 tests. The error text stays empty
// when there is no resolver, as in the props for nodes, transforms and rects, and the general
// message is used.
SceneObject* TemplateProps::resolve(std::string_view key, const Json& j) const {
    if (!j.is_string() || j.get_ref<const std::string&>().rfind('@', 0) != 0) {
        Error(key, "expected a reference \"@path\" or null, got " + j.dump());
        return nullptr;
    }
    std::string error;
    SceneObject* object = resolver_ ? resolver_(j.get_ref<const std::string&>(), error) : nullptr;
    if (!object) Error(key, error.empty() ? "references are not allowed here" : error);
    return object;
}

// ---- building ----

namespace {
// For error lines: "Panel" and "Button" give "Panel/Button"; a file's root has an empty `where`
// and gives just its name.
std::string parentPath(const std::string& where, const std::string& name) {
    return where.empty() ? name : where + "/" + name;
}
}  // namespace

// Builds templates and copies object trees. Everything is built under an inactive holder, so that no
// Awake runs before the whole tree exists and is configured; the finished root then moves to its
// parent, which activates it.
class TemplateBuilder {
public:
    // With `collected` the error lines go there instead of the log.
    explicit TemplateBuilder(std::vector<std::string>* collected = nullptr) : collected_(collected) {}

    // `nesting` starts with this template's own path, so that a nested use of it is caught as a
    // cycle. With `keep` false the tree is built and configured, then freed with the holder. Refs
    // are held because Configure is component code and may free objects.
    SceneObject* Build(const Template& templ, Transform* parent, bool keep) {
        SceneObject* holder = Scene::createObject("[Building]", nullptr, false, false);
        Ref<SceneObject> holderRef = holder;
        std::vector<std::string> nesting{templ.path()};
        SceneObject* root =
            buildNode(templ.root(), templ.file(), holder->transform(), nullptr, "", nesting, templ.name());
        Ref<SceneObject> rootRef = root;
        configurePending();
        return finish(holderRef, rootRef, parent, keep);
    }

    // Runs in two passes: copyNode makes the objects and components and fills `context`, then each
    // copy takes over its source's state. A reference may lead to an object copied later than the
    // component holding it, so mapping needs the full table. As the copy grows under its own
    // holder, an object can be copied below itself without the walk meeting the new objects.
    SceneObject* Copy(const SceneObject& original, Transform* parent) {
        SceneObject* holder = Scene::createObject("[Copying]", nullptr, false, false);
        Ref<SceneObject> holderRef = holder;
        CopyContext context;
        std::vector<std::pair<const Component*, Ref<Component>>> pairs;
        SceneObject* root = copyNode(original, holder->transform(), context, pairs);
        Ref<SceneObject> rootRef = root;
        for (const auto& [source, copyRef] : pairs) {
            Component* copy = copyRef.Get();
            // An earlier CopyFrom may have freed it.
            if (!copy) continue;
            if (source->settings_) {
                // The settings are duplicated before their targets are changed; otherwise the
                // original's references would point into the copy. This comes before CopyFrom,
                // which by default reads them.
                auto settings = std::make_shared<ComponentSettings>(*source->settings_);
                for (auto& [reference, target] : settings->targets) target = context.Map(target);
                copy->settings_ = std::move(settings);
            }
            try {
                copy->CopyFrom(*source, context);
            } catch (const std::exception& e) {
                Log::Error("[Engine] Copying " + std::string(copy->TypeName()) + " of \"" + copy->name() +
                               "\" failed: " + e.what(),
                           copy);
            }
        }
        return finish(holderRef, rootRef, parent, true);
    }

private:
    // A component attached but not yet configured. `node` is a copy of its JSON, so the saved
    // settings do not depend on the template staying loaded. `fileRoot` is where its "@" paths
    // begin.
    struct Pending {
        Ref<Component> component;
        std::shared_ptr<const Json> node;
        std::string file;
        std::string where;
        Ref<SceneObject> fileRoot;
    };

    // Builds lines such as "[Template] shop.json: Panel/Button rect.width: unknown key" from the
    // file, the node's path, the key and the message.
    void error(const std::string& file, const std::string& where, std::string_view key,
               std::string_view message) {
        std::string line = "[Template] " + file + ": " + where;
        if (!key.empty()) line.append(" ").append(key);
        line.append(": ").append(message);
        if (collected_) {
            collected_->push_back(std::move(line));
        } else {
            Log::Error(line);
        }
    }

    // The root has to leave the holder before the holder is freed, or it would go with it. Moving
    // it under an active parent runs Awake and OnEnable, which may destroy it, so the result is
    // read from the Ref after the move and can be null. For a new scene root the count in `last`
    // includes the holder, itself a root until it is freed below.
    SceneObject* finish(const Ref<SceneObject>& holder, const Ref<SceneObject>& root, Transform* parent,
                        bool keep) {
        SceneObject* result = nullptr;
        if (keep && root && holder) {
            SceneObject* parentObject = parent ? parent->sceneObject() : nullptr;
            const int last = parentObject ? parentObject->childCount() : Scene::rootCount();
            Scene::reparent(root.Get(), parentObject, last);
            result = root.Get();
        }
        if (holder) Scene::DestroyImmediate(holder.Get());
        return result;
    }

    // One node of a template file; null when it cannot be built (the error is reported).
    SceneObject* buildNode(const Json& node, const std::string& file, Transform* parent,
                           SceneObject* fileRoot, const std::string& where, std::vector<std::string>& nesting,
                           const std::string& defaultName) {
        if (!node.is_object()) {
            error(file, where, "", "a node must be an object, got " + node.dump());
            return nullptr;
        }
        static const std::set<std::string, std::less<>> keys = {
            "name", "active", "tag", "layer", "rect", "transform", "components", "children", "template"};
        for (const auto& [key, value] : node.items()) {
            if (!keys.contains(key))
                error(file, parentPath(where, nodeName(node, defaultName)), key, "unknown key");
        }
        const std::string name = nodeName(node, defaultName);
        const std::string here = parentPath(where, name);

        SceneObject* object = nullptr;
        // The nested template builds the object first, with its own components and children; this
        // node's settings, components and children are then added on top.
        if (const auto nested = node.find("template"); nested != node.end()) {
            object = buildNested(*nested, file, parent, here, nesting);
            if (!object) return nullptr;
        } else {
            object = Scene::createObject(name, parent, node.contains("rect"), true);
        }
        applyNode(node, object, file, here);
        // The first node of a file is the root for the "@" paths in that file. buildNested passes
        // no fileRoot, so a nested template's references start at its own root, while components
        // that the using node adds to the same object start at the outer file's root.
        SceneObject* root = fileRoot ? fileRoot : object;

        if (const auto components = node.find("components"); components != node.end()) {
            if (!components->is_array()) {
                error(file, here, "components", "expected an array");
            } else {
                for (size_t i = 0; i < components->size(); ++i)
                    addComponent((*components)[i], i, object, file, here, root);
            }
        }
        if (const auto children = node.find("children"); children != node.end()) {
            if (!children->is_array()) {
                error(file, here, "children", "expected an array");
            } else {
                // A child that cannot be built returns null, which is ignored here, so its
                // siblings still appear.
                for (const auto& child : *children)
                    buildNode(child, file, object->transform(), root, here, nesting, "GameObject");
            }
        }
        return object;
    }

    static std::string nodeName(const Json& node, const std::string& defaultName) {
        const auto it = node.find("name");
        return it != node.end() && it->is_string() ? it->get<std::string>() : defaultName;
    }

    // `nesting` holds the templates being built at this moment, from the outermost inwards. With A
    // holding B and B holding A, the list is [A, B] when A comes up again, and it is refused. The
    // path is taken off afterwards, so A may hold B twice side by side.
    SceneObject* buildNested(const Json& path, const std::string& file, Transform* parent,
                             const std::string& here, std::vector<std::string>& nesting) {
        if (!path.is_string()) {
            error(file, here, "template", "expected a template path, got " + path.dump());
            return nullptr;
        }
        const std::string nestedPath = path.get<std::string>();
        if (std::find(nesting.begin(), nesting.end(), nestedPath) != nesting.end()) {
            error(file, here, "template", "\"" + nestedPath + "\" contains itself");
            return nullptr;
        }
        const auto nested = Resources::Load<Template>(nestedPath);
        if (!nested) {
            error(file, here, "template", "no template \"" + nestedPath + "\"");
            return nullptr;
        }
        nesting.push_back(nestedPath);
        SceneObject* object =
            buildNode(nested->root(), nested->file(), parent, nullptr, "", nesting, nested->name());
        nesting.pop_back();
        return object;
    }

    // Name, active flag, tag, layer and placement of a node (for a nested template, over its root's).
    void applyNode(const Json& node, SceneObject* object, const std::string& file, const std::string& here) {
        auto report = [&](std::string_view key, std::string_view message) {
            error(file, here, key, message);
        };
        TemplateProps props(node, nullptr, report);
        std::string name;
        // Set only when the node gives one: a nested template otherwise keeps its own name, and
        // likewise its active flag, tag and layer.
        if (props.Read("name", name)) object->SetName(name);
        bool active = true;
        // Written directly, since nothing under the inactive holder can switch on yet; the flag
        // takes effect when finish moves the root.
        if (props.Read("active", active)) object->activeSelf_ = active;
        std::string tag;
        if (props.Read("tag", tag)) object->SetTag(tag);
        int32_t layer = 0;
        if (props.Read("layer", layer)) object->SetLayer(layer);
        const auto rect = node.find("rect");
        const auto transform = node.find("transform");
        // With both present the error is reported and the rect is used; the transform is ignored.
        if (rect != node.end() && transform != node.end())
            report("rect", "a node has either a rect or a transform");
        if (rect != node.end()) {
            applyRect(*rect, object->EnsureRectTransform(), file, here);
        } else if (transform != node.end()) {
            applyTransform(*transform, object->transform(), file, here, "transform");
        }
    }

    // Rotation (degrees about z, or Euler [x, y, z]) and scale (s, [x, y] or [x, y, z]) of a placement.
    void applyRotationAndScale(const TemplateProps& props, Transform* t) {
        if (const Json* rotation = props.Raw("rotation")) {
            float z = 0;
            Vector3 euler;
            // A plain number is tried first: 90 gives (0, 0, 90). [x, y] also passes as Euler
            // angles, with z = 0.
            if (detail::FromJson(*rotation, z)) {
                t->SetLocalEulerAngles({0, 0, z});
            } else if (detail::FromJson(*rotation, euler)) {
                t->SetLocalEulerAngles(euler);
            } else {
                props.Error("rotation", "expected degrees or [x, y, z], got " + rotation->dump());
            }
        }
        if (const Json* scale = props.Raw("scale")) {
            float s = 1;
            Vector3 v;
            if (detail::FromJson(*scale, s)) {
                t->SetLocalScale({s, s, s});
            } else if (detail::FromJson(*scale, v)) {
                // Reading [2, 3] as a Vector3 leaves z at 0, which would flatten the object, so
                // two numbers get a z of 1: (2, 3, 1).
                t->SetLocalScale({v.x, v.y, scale->size() == 2 ? 1.0f : v.z});
            } else {
                props.Error("scale", "expected a number or [x, y(, z)], got " + scale->dump());
            }
        }
    }

    void applyTransform(const Json& json, Transform* t, const std::string& file, const std::string& here,
                        const std::string& what) {
        auto report = [&](std::string_view key, std::string_view message) {
            error(file, here, what + "." + std::string(key), message);
        };
        TemplateProps props(json, nullptr, report);
        Vector3 position;
        if (props.Read("position", position)) t->SetLocalPosition(position);
        applyRotationAndScale(props, t);
        for (const auto& key : props.UnreadKeys()) report(key, "unknown key");
    }

    void applyRect(const Json& json, RectTransform* r, const std::string& file, const std::string& here) {
        auto report = [&](std::string_view key, std::string_view message) {
            error(file, here, "rect." + std::string(key), message);
        };
        TemplateProps props(json, nullptr, report);
        Vector2 v;
        // The keys are applied in this order whatever their order in the file, so offsetMin and
        // offsetMax are set after sizeDelta and anchoredPosition. `v` is shared, and used only
        // when its Read succeeded.
        if (props.Read("anchorMin", v)) r->SetAnchorMin(v);
        if (props.Read("anchorMax", v)) r->SetAnchorMax(v);
        if (props.Read("pivot", v)) r->SetPivot(v);
        if (props.Read("sizeDelta", v)) r->SetSizeDelta(v);
        if (props.Read("anchoredPosition", v)) r->SetAnchoredPosition(v);
        if (props.Read("offsetMin", v)) r->SetOffsetMin(v);
        if (props.Read("offsetMax", v)) r->SetOffsetMax(v);
        float z = 0;
        // Comes after the keys above, so that x and y are the ones they produced and only z is
        // replaced.
        if (props.Read("z", z)) r->SetLocalPosition({r->localPosition().x, r->localPosition().y, z});
        applyRotationAndScale(props, r);
        for (const auto& key : props.UnreadKeys()) report(key, "unknown key");
    }

    void addComponent(const Json& json, size_t index, SceneObject* object, const std::string& file,
                      const std::string& here, SceneObject* fileRoot) {
        const std::string key = "components[" + std::to_string(index) + "]";
        const auto type = json.is_object() ? json.find("type") : json.end();
        if (!json.is_object() || type == json.end() || !type->is_string()) {
            error(file, here, key, "expected an object with a \"type\"");
            return;
        }
        const std::string typeName = type->get<std::string>();
        std::unique_ptr<Component> component = ComponentRegistry::Create(typeName);
        if (!component) {
            error(file, here, key, "unknown component type \"" + typeName + "\"");
            return;
        }
        // Set before attaching, so that the flag is in place when the finished tree is activated.
        if (const auto enabled = json.find("enabled"); enabled != json.end()) {
            if (enabled->is_boolean()) {
                component->enabled_ = enabled->get<bool>();
            } else {
                error(file, here, typeName + ".enabled", "expected a boolean");
            }
        }
        Component* raw = component.get();
        // The object lies under the inactive holder, so attachComponent runs no callbacks and
        // `raw` is still valid afterwards.
        object->attachComponent(std::move(component));
        pending_.push_back({raw, std::make_shared<const Json>(json), file, here, fileRoot});
    }

    // Goes through the components in the order they were attached. A Configure that instantiates
    // another template gets a builder of its own, so this list does not change during the loop.
    void configurePending() {
        for (auto& p : pending_) {
            Component* c = p.component.Get();
            if (!c) continue;
            // Kept with the component for later copies: the JSON, the file for error lines and the
            // object each reference led to.
            auto settings = std::make_shared<ComponentSettings>();
            settings->node = p.node;
            settings->file = p.file;
            const std::string type(c->TypeName());
            auto report = [&](std::string_view key, std::string_view message) {
                error(p.file, p.where, type + "." + std::string(key), message);
            };
            auto resolver = [&](std::string_view reference, std::string& message) -> SceneObject* {
                SceneObject* root = p.fileRoot.Get();
                // substr drops the "@": "@Panel/Label" looks for "Panel/Label" below the file's
                // root, and a bare "@" is the empty path, which is the root itself.
                SceneObject* target = root ? root->Find(reference.substr(1)) : nullptr;
                if (!target) {
                    message = "no object at \"" + std::string(reference) + "\"";
                    return nullptr;
                }
                // The default CopyFrom finds the target by this text, without walking a path in a
                // tree that may have changed since.
                settings->targets.insert_or_assign(std::string(reference), Ref<SceneObject>(target));
                return target;
            };
            TemplateProps props(*p.node, resolver, report);
            try {
                c->Configure(props);
            } catch (const std::exception& e) {
                report("Configure", e.what());
            }
            props.ReportUnreadKeys();
            c->settings_ = std::move(settings);
        }
        pending_.clear();
    }

    SceneObject* copyNode(const SceneObject& original, Transform* parent, CopyContext& context,
                          std::vector<std::pair<const Component*, Ref<Component>>>& pairs) {
        SceneObject* object = Scene::createObject(original.name(), parent,
                                                  original.rectTransform() != nullptr, original.activeSelf());
        object->SetTag(original.tag());
        object->SetLayer(original.layer());
        object->transform()->CopyPlacementFrom(*original.transform());
        context.objects[&original] = object;
        // Starts at 1 because component 0 is the transform, which createObject has already made in
        // the matching kind; only its placement is copied.
        for (int i = 1; i < original.componentCount(); ++i) {
            const Component* source = original.componentAt(i);
            std::unique_ptr<Component> copy = ComponentRegistry::Create(source->TypeName());
            if (!copy) {
                Log::Error("[Engine] Cannot copy " + std::string(source->TypeName()) + " of \"" +
                               original.name() + "\": the class is not registered",
                           source);
                continue;
            }
            copy->enabled_ = source->enabled_;
            Component* raw = copy.get();
            object->attachComponent(std::move(copy));
            context.components[source] = raw;
            pairs.emplace_back(source, raw);
        }
        for (int i = 0; i < original.childCount(); ++i)
            copyNode(*original.GetChild(i), object->transform(), context, pairs);
        return object;
    }

    std::vector<std::string>* collected_;
    // A node's own components come before its children's, and those a nested template brings come
    // before the ones the using node adds.
    std::vector<Pending> pending_;
};

SceneObject* Scene::Instantiate(const Template& templ, Transform* parent) {
    return TemplateBuilder().Build(templ, parent, true);
}

SceneObject* Scene::Instantiate(const SceneObject& original, Transform* parent) {
    return TemplateBuilder().Copy(original, parent);
}

// Does a real build, Configure included, so components are constructed and read their settings;
// the tree is freed before this returns.
std::vector<std::string> Template::Validate() const {
    std::vector<std::string> errors;
    TemplateBuilder(&errors).Build(*this, nullptr, false);
    return errors;
}

// Looks for the first matching component entry on the root node, then on the root of the template
// it names, and so on down the chain. A node's own entries thus win over those of the template it
// uses.
const Json* Template::findRootComponent(const std::function<bool(const Component&)>& matches) const {
    const Json* node = &root_;
    std::shared_ptr<Template> nested;  // keeps a followed template alive (the cache holds it too)
    for (std::vector<std::string> seen{path()}; node->is_object();) {
        if (const auto components = node->find("components");
            components != node->end() && components->is_array()) {
            for (const auto& entry : *components) {
                const auto type = entry.is_object() ? entry.find("type") : entry.end();
                if (type == entry.end() || !type->is_string()) continue;
                // An unconfigured instance made only so that `matches` can test its class; it is
                // freed at the end of each round.
                const auto probe = ComponentRegistry::Create(type->get<std::string>());
                if (probe && matches(*probe)) return &entry;
            }
        }
        const auto reference = node->find("template");
        if (reference == node->end() || !reference->is_string()) return nullptr;
        // Copied out of the JSON, because replacing `nested` below may free the template that
        // `reference` points into.
        const std::string nestedPath = reference->get<std::string>();
        if (std::find(seen.begin(), seen.end(), nestedPath) != seen.end()) return nullptr;
        seen.push_back(nestedPath);
        nested = Resources::Load<Template>(nestedPath);
        if (!nested) return nullptr;
        node = &nested->root();
    }
    return nullptr;
}

// Relies on Copy having stored settings_ with mapped targets beforehand. A component added by code
// has no settings, so nothing is copied for it unless its class overrides this.
void Component::CopyFrom(const Component&, const CopyContext&) {
    if (!settings_) return;
    const auto settings = settings_;
    auto resolver = [settings](std::string_view reference, std::string& message) -> SceneObject* {
        const auto it = settings->targets.find(reference);
        // Null both for a target freed since and for a reference that was not resolved in the
        // first Configure.
        SceneObject* target = it == settings->targets.end() ? nullptr : it->second.Get();
        if (!target) message = "the object at \"" + std::string(reference) + "\" is gone";
        return target;
    };
    auto report = [this, settings](std::string_view key, std::string_view message) {
        Log::Error("[Template] " + settings->file + ": copy of " + std::string(TypeName()) + "." +
                       std::string(key) + " on \"" + name() + "\": " + std::string(message),
                   this);
    };
    // Unread keys are not reported again, as the build of the original did so. An exception goes
    // up to Copy, which logs it.
    Configure(TemplateProps(*settings->node, resolver, report));
}

}  // namespace engine
