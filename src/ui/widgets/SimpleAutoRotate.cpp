/*
 * Adds a time-scaled step to the z angle on every update, through the transform taken at Start.
 */
#include "ui/widgets/SimpleAutoRotate.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

ENGINE_REGISTER_COMPONENT(SimpleAutoRotate);

void SimpleAutoRotate::Configure(const engine::TemplateProps& props) {
    props.Read("degreePerSec", degreePerSec);
}

void SimpleAutoRotate::Start() {
    _transform = transform();
}

void SimpleAutoRotate::Update() {
    engine::Transform* t = _transform.Get();
    if (!t) return;
    // At -60 degrees per second a frame of 0.02 s turns by -1.2 degrees. The x and y angles are
    // set to 0 each time.
    t->SetEulerAngles(engine::Vector3(0, 0, t->eulerAngles().z + degreePerSec * engine::Time::deltaTime()));
}
