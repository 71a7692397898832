#include "src/career/CareerFields.h"

#include "src/career/CareerMarker.h"
#include "src/career/FeatureAvailability.h"

#include "src/builds/BuildFields.h"

#include "engine/core/templates/FieldRegistry.h"

namespace Tavo {

void CareerFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    BuildFields::Register();

    using engine::FieldRegistry;
    FieldRegistry::Register<FeatureAvailability>()
        .Field("careerOnly", &FeatureAvailability::careerOnly)
        .Field("sandboxOnly", &FeatureAvailability::sandboxOnly);
    FieldRegistry::Register<Career::CareerMarker>();
}

}  // namespace Tavo
