/*
 * Drives one car through street encounters in a single booted game: props, pedestrians, boxes, the
 * ball, the sea and a trailer. The suite setup boots once, and a typical case picks an object in
 * the scene, works out a start point and heading towards it, lets PlaceCar spawn the car there,
 * then holds the gas until the object's state changes. Coins, positions and broken props carry
 * over from case to case, so cases compare with values read beforehand and several put back what
 * they altered.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "car/car_and_upgrades.h"
#include "car/car_assistant.h"
#include "car/car_info.h"
#include "core/ball_control.h"
#include "core/broken_object.h"
#include "core/collider_close_detector.h"
#include "core/exp_box_control.h"
#include "core/exp_box_spawner.h"
#include "core/game_control.h"
#include "core/pedestrian_control.h"
#include "core/pedestrian_sidewalk_control.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/widgets/text.h"
#include "save/save_keys.h"
#include "save/save_manager.h"
#include "support/game_harness.h"
#include "ui/game_ui_controller.h"

namespace skarveld {
namespace {

constexpr float kCreepSpeed = 1.0f;  // km/h with the gas held; the car coasts on to about 4, below a knock-down

/// One booted game scene for the whole suite; each case puts the car where it needs it and drives.
class Street : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game = std::make_unique<testing::GameHarness>();
        ASSERT_TRUE(game->BootIntoGame());
        control = game->GetEngine().FindObjectOfType<GameControl>(true);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(game->RunUntilCarSpawned(400));
    }
    // Ends the game here, not in the destruction of statics at program exit; control points into
    // it and is dead from then on.
    static void TearDownTestSuite() { game.reset(); }

    // Runs even when an ASSERT has left a case early with the gas down. The frame afterwards lets
    // the game see the key released before the next case.
    void TearDown() override {
        game->HoldKey(SDL_SCANCODE_UP, false);
        game->RunFrames(1);
    }

    /// Spawns the car at a point facing along `yaw` and waits out the freeze.
    static void PlaceCar(const Vector3& at, float yaw) {
        Object& point = game->GetEngine().Scenes().ActiveScene()->CreateObject("TestSpawn");
        point.SetPositionAndRotation(at, Euler(0, yaw, 0));
        control->SpawnPlayer(point);
        // SpawnPlayer only starts the spawn; the car counts as placed once Spawning is off. A
        // timeout here returns from this helper alone, and the calling case goes on.
        ASSERT_TRUE(game->RunUntil([] { return !control->Spawning; }, 200));
    }
    // Heading in degrees on the flat, 0 along +z and 90 along +x: from the origin to (5, 3, 0) it
    // is atan2(5, 0) = 90, the height difference being ignored.
    static float YawTo(const Vector3& from, const Vector3& to) {
        const Vector3 d = to - from;
        return std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    }
    static int Coins() { return SaveManager::GetInt(SaveKeys::kTotalCoin, 0); }
    static Engine& GetEngine() { return game->GetEngine(); }

    static inline std::unique_ptr<testing::GameHarness> game;
    static inline GameControl* control = nullptr;
};

TEST_F(Street, APropThatTheCarDrivesIntoShattersAndStandsAgainTenSecondsLater) {
    std::vector<ColliderCloseDetector*> props = GetEngine().FindObjectsOfType<ColliderCloseDetector>();
    ASSERT_FALSE(props.empty());
    Object& prop = props.front()->GameObject();
    // A run-up along the sidewalk, straight through the prop.
    const Vector3 start = prop.Position() - prop.Right() * 14.0f + Vector3(0, 1.0f, 0);
    PlaceCar(start, YawTo(start, prop.Position()));
    game->HoldKey(SDL_SCANCODE_UP, true);
    ASSERT_TRUE(game->RunUntil([&] { return !prop.ActiveSelf(); }, 360)) << "the car never broke the prop";
    game->HoldKey(SDL_SCANCODE_UP, false);
    // Read at once, as the next prop to break would replace it.
    BrokenObject* debris = control->activeBrokenObject.Get();
    ASSERT_NE(debris, nullptr);
    EXPECT_TRUE(debris->GameObject().ActiveInHierarchy());
    EXPECT_TRUE(debris->isUsing);
    // The two waits bracket the ten seconds: 9.5 is too soon, 9.5 + 0.7 = 10.2 is past it.
    game->RunSeconds(9.5f);
    EXPECT_FALSE(prop.ActiveSelf()) << "back too early";
    game->RunSeconds(0.7f);
    EXPECT_TRUE(prop.ActiveSelf());
    EXPECT_FALSE(debris->GameObject().ActiveSelf());
    EXPECT_FALSE(debris->isUsing);
}

TEST_F(Street, DebrisComesFromItsKindsPoolScaledAsThePropAndUnknownKindsStayIntact) {
    std::vector<ColliderCloseDetector*> props = GetEngine().FindObjectsOfType<ColliderCloseDetector>();
    ASSERT_GE(props.size(), 3u);
    Object& big = props[1]->GameObject();
    big.SetLocalScale(Vector3(2.0f));
    control->Crashed(big, props[1]->MeshID);
    BrokenObject* first = control->activeBrokenObject.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->GameObject().LocalScale().x, 2.0f);
    EXPECT_FALSE(big.ActiveSelf());

    // Another prop of the same kind within the ten seconds gets debris of its own.
    ColliderCloseDetector* twin = nullptr;
    for (ColliderCloseDetector* p : props) {
        // Props still down from an earlier break are passed over; the last match wins.
        if (p != props[1] && p->MeshID == props[1]->MeshID && p->GameObject().ActiveSelf()) twin = p;
    }
    ASSERT_NE(twin, nullptr);
    control->Crashed(twin->GameObject(), twin->MeshID);
    EXPECT_NE(control->activeBrokenObject.Get(), first);

    Object& odd = props[2]->GameObject();
    control->Crashed(odd, "NoSuchKind");
    EXPECT_TRUE(odd.ActiveSelf());

    game->RunSeconds(10.2f);
    EXPECT_TRUE(big.ActiveSelf());
    EXPECT_TRUE(twin->GameObject().ActiveSelf());
    EXPECT_FALSE(first->GameObject().ActiveSelf());
    // The scene outlives this case, so the doubled scale must not stay.
    big.SetLocalScale(Vector3(1.0f));
}

TEST_F(Street, APedestrianHitAtSpeedFallsCostsCoinsAndGetsUpAfterFourSeconds) {
    auto* placer = GetEngine().FindObjectOfType<PedestrianSidewalkControl>(true);
    ASSERT_NE(placer, nullptr);
    ASSERT_TRUE(placer->ActiveSidewalk) << "the pool is put on a sidewalk near the first spawn";
    PedestrianControl* walker = placer->Pedestrians.front()->GetComponent<PedestrianControl>();
    ASSERT_NE(walker, nullptr);
    walker->AnyObstaclesStatusChange(true);  // stands still for the run-up
    Object& person = walker->GameObject();
    const Vector3 start = person.Position() - person.Forward() * 16.0f + Vector3(0, 1.0f, 0);
    PlaceCar(start, YawTo(start, person.Position()));
    // Read after the placing, so whatever the spawn itself changes stays out of the sum.
    const int before = Coins();
    game->HoldKey(SDL_SCANCODE_UP, true);
    ASSERT_TRUE(game->RunUntil([&] { return walker->isDeath; }, 360)) << "the car never hit the pedestrian";
    game->HoldKey(SDL_SCANCODE_UP, false);
    EXPECT_EQ(Coins(), before - 100);
    EXPECT_EQ(control->PopupLoseCoinCount, -100);
    // He must still be down at 3.9 s and up within 30 frames more, which pins the four seconds
    // from both sides.
    game->RunSeconds(3.9f);
    EXPECT_TRUE(walker->isDeath);
    ASSERT_TRUE(game->RunUntil([&] { return !walker->isDeath; }, 30));
    walker->AnyObstaclesStatusChange(false);
}

TEST_F(Street, ACarThatCreepsIntoAPedestrianStopsHimAndBackingAwayLetsHimWalkOn) {
    auto* placer = GetEngine().FindObjectOfType<PedestrianSidewalkControl>(true);
    auto* assistant = GetEngine().FindObjectOfType<CarAssistant>(true);
    ASSERT_NE(placer, nullptr);
    ASSERT_NE(assistant, nullptr);
    PedestrianControl* walker = placer->Pedestrians[placer->Pedestrians.size() / 2]->GetComponent<PedestrianControl>();
    ASSERT_NE(walker, nullptr);
    ASSERT_TRUE(game->RunUntil([&] { return !walker->isDeath; }, 300)) << "still down from an earlier hit";
    // Face him from 5 m ahead of where he walks, early in a leg so that he turns only after the
    // creeping car has met him; a car below walking pace never catches a man walking away. A spawn
    // that enters a sidewalk's zone calls the pool to that sidewalk's start points, so the car is
    // placed again until he is still in front of it.
    const auto earlyInLeg = [&] {
        // WalkingValue grows on the way out and falls on the way back. With a WalkingDistance of
        // 20, early means below 8 going out and above 12 coming back.
        return walker->isReturn ? walker->WalkingValue > walker->WalkingDistance * 0.6f
                                : walker->WalkingValue < walker->WalkingDistance * 0.4f;
    };
    Object& person = walker->GameObject();
    bool settled = false;
    for (int attempt = 0; attempt < 3 && !settled; ++attempt) {
        ASSERT_TRUE(game->RunUntil(earlyInLeg, 1200));
        const Vector3 start = person.Position() + person.Forward() * 5.0f + Vector3(0, 1.0f, 0);
        PlaceCar(start, YawTo(start, person.Position()));
        const Vector3 ahead = person.Position() - control->GameObject().Position();
        // Ahead of the car and within 6 m. He was 5 m off when the start was chosen, so a walker
        // called away to another sidewalk tends to fail one test or the other.
        settled = Dot(ahead, control->GameObject().Forward()) > 0.0f && Magnitude(ahead) < 6.0f;
    }
    ASSERT_TRUE(settled) << "every placement called the pool away";
    bool stopped = false;
    for (int frame = 0; frame < 600 && !stopped; ++frame) {
        // The gas is set afresh each frame, held below 1 km/h and let go above it, so the car
        // rolls on without gathering the speed of a knock-down.
        game->HoldKey(SDL_SCANCODE_UP, assistant->Speed < kCreepSpeed);
        game->RunFrames(1);
        stopped = walker->AnyObstacles;
    }
    game->HoldKey(SDL_SCANCODE_UP, false);
    ASSERT_TRUE(stopped) << "the creeping car never stopped him";
    EXPECT_FALSE(walker->isDeath) << "a nudge is not a hit";
    game->HoldKey(SDL_SCANCODE_DOWN, true);
    // An EXPECT, so that a timeout still reaches the release below; TearDown lets go of the up key
    // alone.
    EXPECT_TRUE(game->RunUntil([&] { return !walker->AnyObstacles; }, 240)) << "he stays stopped after the car left";
    game->HoldKey(SDL_SCANCODE_DOWN, false);
    game->RunFrames(1);
    EXPECT_FALSE(walker->isDeath);
}

TEST_F(Street, AStoppedPedestrianStandsStillAndEachStatusChangeSpeaks) {
    auto* placer = GetEngine().FindObjectOfType<PedestrianSidewalkControl>(true);
    auto* ui = GetEngine().FindObjectOfType<GameUiController>(true);
    ASSERT_NE(placer, nullptr);
    PedestrianControl* walker = placer->Pedestrians.back()->GetComponent<PedestrianControl>();
    const int order = ui->PedestrianSoundOrder;
    walker->AnyObstaclesStatusChange(true);
    const Vector3 at = walker->GameObject().Position();
    game->RunSeconds(1.0f);
    EXPECT_LT(Distance(walker->GameObject().Position(), at), 0.3f);
    walker->AnyObstaclesStatusChange(false);
    // Stop and release each move the order on by one, wrapping at the number of sounds: with 5
    // sounds, 4 becomes (4 + 2) % 5 = 1.
    EXPECT_EQ(ui->PedestrianSoundOrder, (order + 2) % static_cast<int>(ui->PedestrianSounds.size()));
    game->RunSeconds(1.0f);
    EXPECT_GT(Distance(walker->GameObject().Position(), at), 0.5f) << "walks on once released";
}

TEST_F(Street, DrivingThroughABoxCollectsItOnceAndTenOfAKindPayTheirSet) {
    auto* boxes = GetEngine().FindObjectOfType<ExpBoxControl>(true);
    ASSERT_NE(boxes, nullptr);
    std::vector<ExpBoxSpawner*> places = GetEngine().FindObjectsOfType<ExpBoxSpawner>();
    ASSERT_GE(places.size(), 30u);
    ExpBoxSpawner& place = *places.front();
    ASSERT_TRUE(place.SpawnedBox);
    const int kind = place.BoxType;
    auto count = [&](int k) {
        return k == 0 ? boxes->SilverBoxCount : k == 1 ? boxes->GoldBoxCount : boxes->DiamondBoxCount;
    };
    const int before = count(kind);
    const Vector3 start = place.GameObject().Position() + Vector3(0, 1.0f, -15.0f);
    PlaceCar(start, 0.0f);
    game->HoldKey(SDL_SCANCODE_UP, true);
    ASSERT_TRUE(game->RunUntil([&] { return !place.SpawnedBox; }, 360)) << "the car never reached the box";
    game->HoldKey(SDL_SCANCODE_UP, false);
    EXPECT_EQ(count(kind), before + 1);
    place.BoxCollect();  // no box stands now: nothing more is counted
    EXPECT_EQ(count(kind), before + 1);

    // Ten silver and ten gold: one press pays both sets.
    while (boxes->SilverBoxCount < 10) boxes->NewBoxColleted(ExpBoxControl::Silver);
    while (boxes->GoldBoxCount < 10) boxes->NewBoxColleted(ExpBoxControl::Gold);
    EXPECT_EQ(boxes->SilverBoxText->GetText(), "READY");
    // Time for the panel to open, which the tap below needs.
    game->RunSeconds(2.1f);
    ASSERT_TRUE(boxes->BoxBigPanel->ActiveSelf());
    const int coins = Coins();
    const float xp = SaveManager::GetFloat(SaveKeys::kXp, 0.0f);
    ASSERT_TRUE(game->Tap("CollectBoxButton"));
    // Both sets are paid together, 15000 coins and 6000 experience, so the single tap must find
    // each of the two counts at ten.
    EXPECT_EQ(Coins(), coins + 5000 + 10000);
    EXPECT_FLOAT_EQ(SaveManager::GetFloat(SaveKeys::kXp, 0.0f), xp + 1000.0f + 5000.0f);
    EXPECT_EQ(boxes->SilverBoxText->GetText(), "10/0");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(SaveManager::GetInt(SaveKeys::kGoldBoxCount, -1), 0);
    EXPECT_FALSE(boxes->BoxBigPanel->ActiveSelf());
}

TEST_F(Street, PushingTheBallIntoAGoalPaysAndTheBallComesBack) {
    BallControl* ball = GetEngine().FindObjectOfType<BallControl>();
    ASSERT_NE(ball, nullptr);
    Object* goal = GetEngine().Find("GoalCollider");
    ASSERT_NE(goal, nullptr);
    // Of the two goals, the one nearer the ball's spot.
    const Vector3 spot = ball->FirstPos;
    Vector3 aim = goal->Position();
    for (Scene* scene : GetEngine().Scenes().LoadedScenes()) {
        for (Object* root : scene->RootObjects()) {
            for (BoxCollider* box : root->GetComponentsInChildren<BoxCollider>()) {
                Object& o = box->GameObject();
                // Find gave one goal by name; this keeps whichever of that name lies nearest the
                // spot.
                if (o.Name() == "GoalCollider" && Distance(o.Position(), spot) < Distance(aim, spot))
                    aim = o.Position();
            }
        }
    }
    // Lines up car, ball and goal, the car 12 m behind the ball. With the ball at the origin and
    // the goal at z = 30, the start is (0, 1, -12). Height is dropped before normalizing, so the
    // run-up stays a full 12 m on the flat.
    const Vector3 start = spot - Normalized(Vector3(aim.x - spot.x, 0, aim.z - spot.z)) * 12.0f + Vector3(0, 1.0f, 0);
    PlaceCar(start, YawTo(start, aim));
    const int coins = Coins();
    game->HoldKey(SDL_SCANCODE_UP, true);
    // The sum must match exactly, so a pedestrian knocked down on the way, at 100 coins, would
    // keep this from coming true.
    ASSERT_TRUE(game->RunUntil([&] { return Coins() == coins + 450; }, 600)) << "no goal";
    game->HoldKey(SDL_SCANCODE_UP, false);
    EXPECT_EQ(control->PopupEarnedCoinCount, 450);
    game->RunSeconds(2.2f);
    EXPECT_LT(Distance(ball->GameObject().Position(), spot), 0.5f);
}

TEST_F(Street, FallingIntoTheSeaPutsTheCarBackOnARoad) {
    auto* placer = GetEngine().FindObjectOfType<PedestrianSidewalkControl>(true);
    ASSERT_TRUE(placer->ActiveSidewalk);
    PlaceCar({0.0f, 1.0f, -1300.0f}, 180.0f);  // out over the water, south of the island
    // The respawn point has to be watched first: Spawning is already off after PlaceCar, so
    // waiting for that alone would end before the car has fallen.
    ASSERT_TRUE(game->RunUntil([&] { return control->aaPlayerSpawnPos == placer->ActiveSidewalk.Get(); }, 400));
    ASSERT_TRUE(game->RunUntil([] { return !control->Spawning; }, 200));
    EXPECT_LT(Distance(control->GameObject().Position(), placer->ActiveSidewalk->Position()), 2.0f);
}

TEST_F(Street, ASpawnStraightensTheTruckTrailerAndHoldsItUntilTheCarIsFree) {
    constexpr int kTruck = 37;
    auto* builder = GetEngine().FindObjectOfType<CarAndUpgrades>(true);
    ASSERT_NE(builder, nullptr);
    const int before = builder->SelectedCarNo;
    builder->OpenSelectedCar(kTruck);
    Object* trailer = builder->SelectedCarInfo->TruckTrailer.Get();
    ASSERT_NE(trailer, nullptr);
    trailer->SetActive(true);
    trailer->SetLocalEulerAngles({0, 35, 0});
    auto* hitch = &trailer->AddComponent<Rigidbody>();  // a trailer that rolls on its own axle
    Object& point = GetEngine().Scenes().ActiveScene()->CreateObject("TrailerSpawn");
    point.SetPosition(control->GameObject().Position() + Vector3(0, 2, 0));
    // Not PlaceCar, which would wait out the freeze; the next two checks need the trailer while it
    // is still held.
    control->SpawnPlayer(point);
    // A quaternion and its negative are the same turn, hence the abs. The dot is the cosine of
    // half the angle: the 35 degrees from above would give cos 17.5 = 0.954, far outside the
    // tolerance.
    EXPECT_NEAR(std::abs(glm::dot(trailer->LocalRotation(), Identity())), 1.0f, 1e-4f);
    EXPECT_TRUE(hitch->IsKinematic());
    ASSERT_TRUE(game->RunUntil([] { return !control->Spawning; }, 200));
    EXPECT_FALSE(hitch->IsKinematic());
    // Trailer off and the earlier car back, as the suite shares one game.
    trailer->SetActive(false);
    builder->OpenSelectedCar(before);
}

}  // namespace
}  // namespace skarveld
