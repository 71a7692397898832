/*
 * Checks events whose listeners are bound by a template, alongside handlers added in code. The
 * fixture builds a JSON template with a tank on the root and a nozzle on the child "N", loads it
 * and hands back the tank of a live clone. The tests invoke that tank's event and read the calls
 * the nozzle recorded. The two kinds of listener are counted apart, and the template's run first.
 */
#include "AssetTestSupport.h"

#include "engine/core/templates/CloneObject.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/templates/TemplateLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace rocket {
namespace {

using engine::SceneObject;
using testing::ElementsAre;

// A tank whose onEmpty calls the listed methods of the nozzle object, and a live clone of it.
class TemplateEventTest : public AssetTest {
protected:
    // The listeners text is pasted unchanged into the onEmpty list, so several entries need commas
    // between them. The nozzleType changes only the component placed on the child, not the type
    // that a listener names.
    Tank* CloneWithListeners(const std::string& listeners, const char* nozzleType = "Nozzle") {
        const std::string json = R"({"components": [{"type": "Tank", "fields": {"onEmpty": [)" + listeners +
                                 R"(]}}], "children": [{"name": "N", "components": [{"type": ")" +
                                 nozzleType + R"("}]}]})";
        SceneObject* loaded = engine::TemplateLoader::LoadText(json, "events.template.json", "Events");
        return engine::CloneObject(*loaded->GetComponent<Tank>());
    }
    // Call("Fire") gives {"target": "N", "type": "Nozzle", "method": "Fire"}.
    static std::string Call(const char* method) {
        return std::string(R"({"target": "N", "type": "Nozzle", "method": ")") + method + "\"}";
    }
    static Nozzle* NozzleOf(Tank* tank) { return tank->sceneObject()->Find("N")->GetComponent<Nozzle>(); }
};

TEST_F(TemplateEventTest, TemplateListenersRunBeforeCodeSubscribers) {
    // The same listener is given twice on purpose: both entries are kept and each makes its own
    // call.
    Tank* tank = CloneWithListeners(Call("Fire") + "," + Call("Fire"));
    Nozzle* nozzle = NozzleOf(tank);
    tank->onEmpty +=
        engine::Handler<>::Keyed(engine::HandlerKey(this), [nozzle] { nozzle->calls.push_back("code"); });
    EXPECT_EQ(tank->onEmpty.templateListenerCount(), 2u);
    EXPECT_EQ(tank->onEmpty.subscriberCount(), 1u);
    tank->onEmpty.Invoke();
    EXPECT_THAT(nozzle->calls, ElementsAre("Fire", "Fire", "code"));
    // Removal goes by key, so an equal key built from the same pointer is enough and the handler
    // itself need not be kept.
    tank->onEmpty -= engine::HandlerKey(this);
    EXPECT_EQ(tank->onEmpty.subscriberCount(), 0u);
    EXPECT_EQ(tank->onEmpty.templateListenerCount(), 2u) << "template listeners stay";
}

TEST_F(TemplateEventTest, AnEventWithoutListenersDoesNothing) {
    // This tank is a plain local with no scene object or template behind it, so its events were
    // never bound.
    Tank tank;
    EXPECT_EQ(tank.onEmpty.templateListenerCount(), 0u);
    EXPECT_TRUE(tank.onEmpty.templateListeners().empty());
    tank.onEmpty.Invoke();
    UseData data;
    tank.onUsed.Invoke(data);
    EXPECT_TRUE(data.success);
}

TEST_F(TemplateEventTest, ListenersFindTheirMethodOnDerivedComponents) {
    // The listener still names Nozzle while the child holds a BigNozzle.
    Tank* tank = CloneWithListeners(Call("Fire"), "BigNozzle");
    tank->onEmpty.Invoke();
    EXPECT_THAT(NozzleOf(tank)->calls, ElementsAre("Fire"));
}

TEST_F(TemplateEventTest, AListenerWhoseTargetIsGoneIsSkipped) {
    Tank* tank = CloneWithListeners(Call("Fire"));
    // Removes only the component: the object "N" stays, and so does the listener's entry in the
    // event.
    engine::DestroyImmediate(NozzleOf(tank));
    tank->onEmpty.Invoke();
    EXPECT_EQ(tank->onEmpty.templateListenerCount(), 1u) << "the count is what the template bound";
}

TEST_F(TemplateEventTest, AListenerMayDestroyTheEventsOwner) {
    // Both on the root, so the nozzle's self-destruction frees the tank and its event mid-call.
    SceneObject* loaded = engine::TemplateLoader::LoadText(
        R"({"components": [{"type": "Tank", "fields": {"onEmpty": [
               {"target": "", "type": "Nozzle", "method": "SelfDestruct"},
               {"target": "", "type": "Nozzle", "method": "Fire"}]}},
             {"type": "Nozzle"}]})",
        "doomed.template.json", "Doomed");
    Tank* tank = engine::CloneObject(*loaded->GetComponent<Tank>());
    // The tank pointer dangles once the first listener has run, so the check afterwards asks this
    // handle instead.
    engine::Ref<Tank> alive(tank);
    int codeCalls = 0;
    // The counter belongs to the test, not to the tank, so the handler can still write to it after
    // the tank is gone.
    tank->onEmpty += engine::Handler<>::Keyed(engine::HandlerKey(this), [&codeCalls] { ++codeCalls; });
    tank->onEmpty.Invoke();
    EXPECT_FALSE(alive);
    EXPECT_EQ(codeCalls, 1) << "the subscribers the invocation began with still run";
}

TEST_F(TemplateEventTest, AThrowingListenerEndsTheInvocation) {
    Tank* tank = CloneWithListeners(Call("Fire"));
    int codeCalls = 0;
    // Has to be added before the counting handler, as the test relies on handlers running in the
    // order they were added.
    tank->onEmpty +=
        engine::Handler<>::Keyed(engine::HandlerKey(this), [] { throw std::runtime_error("boom"); });
    tank->onEmpty += engine::Handler<>::Keyed(engine::HandlerKey(&codeCalls), [&codeCalls] { ++codeCalls; });
    EXPECT_THROW(tank->onEmpty.Invoke(), std::runtime_error);
    EXPECT_EQ(codeCalls, 0);
    // The template listener ran before the exception, and its effect is not undone.
    EXPECT_THAT(NozzleOf(tank)->calls, ElementsAre("Fire"));
}

}  // namespace
}  // namespace rocket
