/*
 * Checks that the type registry derives short names from C++ types, finds registered types by
 * those names and makes instances through a factory. The sample types cover a plain class, a
 * template and an abstract class.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

namespace game::modules {
class ThrustModule : public engine::Behaviour {};
template <class T>
class Holder : public engine::Component {};
// The pure virtual method leaves nothing that could be constructed, which is the case of the empty
// factory below.
struct Abstract : engine::Component {
    virtual void Run() = 0;
};
}  // namespace game::modules

TEST(TypeRegistry, SimpleNamesDropNamespacesAndKeepTemplateArguments) {
    using namespace game::modules;
    EXPECT_EQ(engine::TypeRegistry::NameOf<ThrustModule>(), "ThrustModule");
    EXPECT_EQ(engine::TypeRegistry::NameOf<Holder<int>>(), "Holder<int>");
    // Only the outer name loses its namespace; the template argument keeps its full qualification.
    EXPECT_EQ(engine::TypeRegistry::SimpleName(typeid(Holder<ThrustModule>)),
              "Holder<game::modules::ThrustModule>");
}

TEST(TypeRegistry, FindsByNameAndMakesInstances) {
    using namespace game::modules;
    // Of<T>() comes first so that the lookups by name below have entries to find.
    engine::TypeRegistry::Of<ThrustModule>();
    engine::TypeRegistry::Of<Abstract>();
    const engine::TypeInfo* info = engine::TypeRegistry::Find("ThrustModule");
    // Stops the test here, since info is dereferenced next.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type, std::type_index(typeid(ThrustModule)));
    ASSERT_TRUE(info->factory);
    auto made = info->factory();
    EXPECT_NE(dynamic_cast<ThrustModule*>(made.get()), nullptr);
    EXPECT_FALSE(engine::TypeRegistry::Find("Abstract")->factory) << "abstract types cannot be made";
    EXPECT_EQ(engine::TypeRegistry::Find("NoSuchType"), nullptr);
}
