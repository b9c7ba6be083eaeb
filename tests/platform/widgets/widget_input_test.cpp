/*
 * Plays taps, drags, wheel turns and typing into the widget system and checks which widgets react.
 * Input enters either by widget name through Tap or as pointer events in window pixels, which the
 * helper converts from canvas points. Listeners write into local counters and lists, so a test
 * sees how often and in what order callbacks ran. Animation tests advance the engine by frames
 * instead.
 */
#include <gtest/gtest.h>

#include "platform/widgets/animation.h"
#include "widget_fixture.h"

namespace skarveld::testing {
namespace {

class WidgetInput : public WidgetFixture {
protected:
    // Makes a button whose name is also its label and which counts its clicks. The listener holds
    // the counter by reference, so the counter must live as long as the button can be clicked.
    Button& CountingButton(const std::string& name, const Vector2& centre, int& clicks) {
        Button& button = Widgets::MakeButton(Root(), name, name);
        RectTransform::Of(button.GameObject()).Place({0, 0}, centre, {300, 84});
        button.OnClick().AddListener([&clicks] { ++clicks; });
        return button;
    }
    Vector2 Window(const Vector2& canvasPoint) { return system->CanvasToWindow(canvasPoint); }
};

TEST_F(WidgetInput, TapReachesOnlyAVisibleUncoveredWiredButton) {
    int play = 0, covered = 0, hidden = 0;
    CountingButton("Play", {400, 500}, play);
    CountingButton("Covered", {1200, 500}, covered);
    // Made after the button and larger than it, the panel lies on top and takes the touch even
    // though it has no click handler.
    Box(Root(), "Cover", {1200, 500}, {400, 200}, Theme::kPanel);
    CountingButton("Hidden", {400, 200}, hidden).GameObject().SetActive(false);
    // A button without a listener cannot do anything, so tapping it reports failure just like an
    // unknown name.
    Widgets::MakeButton(Root(), "Unwired", "Unwired");

    EXPECT_TRUE(system->Tap("Play"));
    EXPECT_FALSE(system->Tap("Covered"));
    EXPECT_FALSE(system->Tap("Hidden"));
    EXPECT_FALSE(system->Tap("Unwired"));
    EXPECT_FALSE(system->Tap("Missing"));
    EXPECT_EQ(play, 1);
    EXPECT_EQ(covered, 0);
    EXPECT_EQ(hidden, 0);
    // Nothing clickable is found under the panel, while WidgetAt still names the panel itself. The
    // two lookups answer different questions.
    EXPECT_EQ(system->ClickTargetAt(Window({1200, 500})), nullptr);
    EXPECT_EQ(system->WidgetAt(Window({1200, 500}))->Name(), "Cover");
}

TEST_F(WidgetInput, TapFindsTheShownOneOfTwoWidgetsThatShareAName) {
    int first = 0, second = 0;
    // The hidden button comes first, so a lookup that stopped at the first match would find the
    // wrong one.
    CountingButton("Back", {400, 500}, first).GameObject().SetActive(false);
    CountingButton("Back", {1200, 500}, second);
    EXPECT_TRUE(system->Tap("Back"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(WidgetInput, CanvasGroupAtZeroAlphaDrawsNothingAndBlocksAsConfigured) {
    struct Case {
        bool blocksRaycasts;
        bool interactable;
        bool reachesButton;
    };
    // Only blocksRaycasts decides whether the tap gets through. The last two rows differ in
    // interactable and have the same result.
    for (Case c : {Case{true, true, false}, Case{false, true, true}, Case{false, false, true}}) {
        int clicks = 0;
        Button& button = CountingButton("Under", {600, 600}, clicks);
        Image& overlay = Box(Root(), "Overlay", {600, 600}, {500, 300}, Color(1, 0, 0, 1));
        auto& group = overlay.GameObject().AddComponent<CanvasGroup>();
        group.SetAlpha(-3.0f);  // kept at 0
        group.SetBlocksRaycasts(c.blocksRaycasts);
        group.SetInteractable(c.interactable);
        EXPECT_EQ(group.Alpha(), 0.0f);
        system->Render();
        // The button spans 450 to 750 across and 558 to 642 up, so this point lies 20 units inside
        // its left edge.
        Vector2 beside = Window({470, 620});  // on the button, clear of its label
        Color seen = system->PixelAt(static_cast<int>(beside.x), static_cast<int>(beside.y));
        EXPECT_EQ(seen, Color(Theme::kAccent.r, Theme::kAccent.g, Theme::kAccent.b, 1.0f))
            << "the red overlay must not show";
        EXPECT_EQ(system->Tap("Under"), c.reachesButton);
        EXPECT_EQ(clicks, c.reachesButton ? 1 : 0);
        // Both widgets go before the next case, so that Tap finds just one button with this name
        // and nothing left over covers it.
        overlay.GameObject().Destroy();
        button.GameObject().Destroy();
    }
}

TEST_F(WidgetInput, LockedGroupKeepsButtonsFromClicking) {
    int clicks = 0;
    Button& button = CountingButton("Locked", {600, 600}, clicks);
    // The group sits on the button's own object, and locking it is enough to stop the button. The
    // test relies on the click count and leaves the result of Tap open.
    button.GameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable());
    system->Tap("Locked");
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetInput, FingersPressAndReleaseIndependently) {
    int left = 0, right = 0;
    Button& a = CountingButton("Left", {300, 300}, left);
    Button& b = CountingButton("Right", {1500, 300}, right);
    // Each finger has its own id, and a press is tied to that id. Lifting finger 1 clicks its
    // button and leaves the button under finger 0 pressed.
    system->PointerDown(0, Window({300, 300}));
    system->PointerDown(1, Window({1500, 300}));
    EXPECT_TRUE(a.IsPressed());
    EXPECT_TRUE(b.IsPressed());
    system->PointerUp(1, Window({1500, 300}));
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(a.IsPressed());
    // Released away from the button: no click.
    system->PointerUp(0, Window({900, 900}));
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(a.IsPressed());
}

TEST_F(WidgetInput, EventTriggerHearsEveryKindInOrder) {
    Image& pad = Box(Root(), "Pad", {500, 500}, {400, 400});
    auto& trigger = pad.GameObject().AddComponent<EventTrigger>();
    std::vector<std::string> heard;
    const std::pair<PointerEventType, const char*> kinds[] = {
        {PointerEventType::Enter, "enter"}, {PointerEventType::Down, "down"}, {PointerEventType::BeginDrag, "begin"},
        {PointerEventType::Drag, "drag"},   {PointerEventType::Up, "up"},     {PointerEventType::Click, "click"},
        {PointerEventType::EndDrag, "end"}, {PointerEventType::Exit, "exit"}};
    for (auto [kind, word] : kinds) {
        // The word is copied into the listener as a string of its own, so the listener does not
        // depend on the loop variable.
        trigger.AddListener(kind, [&heard, word = std::string(word)](const PointerEvent&) { heard.push_back(word); });
    }
    system->PointerDown(3, Window({500, 500}));
    // Moving 40 units is enough to start a drag and still stays within the pad, which reaches from
    // 300 to 700.
    system->PointerMove(3, Window({540, 500}));
    system->PointerUp(3, Window({540, 500}));
    // The drag began on the same handler that took the press, so the click still counts.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "down", "begin", "drag", "up", "click", "end", "exit"}));
}

TEST_F(WidgetInput, SliderFollowsThePointerWithinItsRange) {
    Slider& slider = Widgets::MakeSlider(Root(), "Volume", 0, 200, 50);
    RectTransform::Of(slider.GameObject()).Place({0, 0}, {600, 500}, {440, 48});
    float changes = -1;
    slider.OnValueChanged().AddListener([&](float v) { changes = v; });
    // Positions are computed by the layout pass. The track's rectangle is read right after it,
    // because the pointer positions below are derived from it.
    system->RefreshLayout();
    Rect track = RectTransform::Of(*slider.GameObject().Find("Track")).CanvasRect();
    // Three quarters of the track in a range from 0 to 200 gives 150.
    system->PointerDown(0, Window({track.x + track.width * 0.75f, 500}));
    EXPECT_NEAR(slider.Value(), 150, 0.01f);
    EXPECT_NEAR(changes, 150, 0.01f);
    // The pointer is now far left of the track, but the slider that took the press keeps following
    // it and stops at its minimum.
    system->PointerMove(0, Window({track.x - 300, 500}));
    EXPECT_EQ(slider.Value(), 0);
    system->PointerUp(0, Window({track.x - 300, 500}));
    slider.SetValue(1e9f);
    EXPECT_EQ(slider.Value(), 200);
    // Whole numbers round to the nearest: 12.6 becomes 13. The fill's right anchor is the value's
    // share of the range, 13 / 200 = 0.065.
    slider.SetWholeNumbers(true);
    slider.SetValue(12.6f);
    EXPECT_EQ(slider.Value(), 13);
    EXPECT_NEAR(RectTransform::Of(*slider.GameObject().Find("Track/Fill")).AnchorMax().x, 13.0f / 200, 1e-5f);
}

TEST_F(WidgetInput, ToggleFlipsAndShowsItsGraphic) {
    Toggle& toggle = Widgets::MakeToggle(Root(), "Rain", "Rain", false);
    // The path is looked up below the toggle. This object is the lit part, which is active exactly
    // while the toggle is on.
    Object* lit = toggle.GameObject().Find("Switch/On");
    std::vector<bool> heard;
    toggle.OnValueChanged().AddListener([&](bool on) { heard.push_back(on); });
    EXPECT_FALSE(lit->ActiveSelf());
    EXPECT_TRUE(system->Tap("Rain"));
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(lit->ActiveSelf());
    EXPECT_TRUE(system->Tap("Rain"));
    // The listener runs once per flip and receives the new state.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(WidgetInput, DropdownPicksFromItsListAndClosesOnAnOutsideTap) {
    Dropdown& dropdown = Widgets::MakeDropdown(Root(), "Language", {"English", "Deutsch", "Русский", "العربية"});
    RectTransform::Of(dropdown.GameObject()).Place({0, 0}, {600, 800}, {420, 72});
    std::vector<int> heard;
    dropdown.OnValueChanged().AddListener([&](int v) { heard.push_back(v); });
    Text* caption = dropdown.GameObject().Find("Label")->GetComponent<Text>();

    EXPECT_TRUE(system->Tap("Language"));
    ASSERT_TRUE(dropdown.IsExpanded());
    // List entries are named by index, counted from 0, and label, so this is the third language.
    EXPECT_TRUE(system->Tap("Item 2: Русский"));
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(caption->GetText(), "Русский");

    EXPECT_TRUE(system->Tap("Language"));
    // Press and release in an empty spot close the list. One frame passes before the entries are
    // looked up and found gone.
    system->PointerDown(0, Window({1500, 100}));
    system->PointerUp(0, Window({1500, 100}));
    engine.Tick(1.0f / 60);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(system->FindWidget("Item 1: Deutsch"), nullptr);
    // Only the real choice was reported; closing the list without choosing does not notify.
    EXPECT_EQ(heard, std::vector<int>{2});
    // An index past the end is moved to the last of the four entries.
    dropdown.SetValue(99);
    EXPECT_EQ(dropdown.Value(), 3);
}

TEST_F(WidgetInput, InputFieldTakesTypingWithinItsLimit) {
    InputField& field = Widgets::MakeInputField(Root(), "Name", "Your name");
    RectTransform::Of(field.GameObject()).Place({0, 0}, {600, 600}, {420, 72});
    field.SetCharacterLimit(6);
    std::vector<std::string> changes, ends;
    field.OnValueChanged().AddListener([&](const std::string& t) { changes.push_back(t); });
    field.OnEndEdit().AddListener([&](const std::string& t) { ends.push_back(t); });

    // Without focus the text is dropped, and it must not show up in the list of changes either.
    system->TextInput("ignored before focus");
    EXPECT_TRUE(system->Tap("Name"));
    ASSERT_TRUE(field.IsFocused());
    system->TextInput("Zoë\n\xff");  // a new line and a stray byte never get in
    EXPECT_EQ(field.GetText(), "Zoë");
    // The limit counts characters, not bytes. Three of six are taken, so only the first three of
    // these five fit.
    system->TextInput("日本語です");
    EXPECT_EQ(field.GetText(), "Zoë日本語");
    // Backspace removes the last character. Home moves the caret to the front, where Delete
    // removes the Z.
    system->Key(KeyCode::Backspace);
    system->Key(KeyCode::Home);
    system->Key(KeyCode::Delete);
    EXPECT_EQ(field.GetText(), "oë日本");
    system->Key(KeyCode::Enter);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"oë日本"});
    // Two accepted texts, Backspace and Delete make four changes. Home, Enter and the text typed
    // before focus add none.
    EXPECT_EQ(changes.size(), 4u);

    system->Tap("Name");
    // Nothing was typed this time, yet leaving the field still reports the end of the edit.
    system->PointerDown(0, Window({100, 100}));  // a touch elsewhere ends the edit
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(WidgetInput, ScrollViewMovesByWheelAndDragWithinItsContent) {
    ScrollView& scroll = Widgets::MakeScrollView(Root(), "List");
    RectTransform::Of(scroll.GameObject()).Place({0, 0}, {500, 500}, {400, 300});
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        Button& row = Widgets::MakeButton(scroll.Content()->GameObject(), "Row " + std::to_string(i), "Row");
        row.OnClick().AddListener([&clicks] { ++clicks; });
    }
    system->RefreshLayout();
    RectTransform& content = *scroll.Content();
    // The vertical position runs from 1 at the top of the list to 0 at the bottom.
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 1.0f);
    system->Wheel(Window({500, 500}), {0, -2});  // towards the user: further down the list
    // Each wheel unit moves the content by 60 canvas units, so two make 120. The huge turn that
    // follows stops at the end of the list.
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 2 * 60.0f);
    system->Wheel(Window({500, 500}), {0, -1000});
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 0.0f);
    // The view is 300 high around 500, so its lower edge lies at 350.
    EXPECT_FLOAT_EQ(content.CanvasRect().y, 350.0f);  // the last row rests on the viewport's bottom

    // A drag that starts on a row scrolls instead of clicking it.
    float before = content.AnchoredPosition().y;
    // The finger moves 60 units down and pulls the content with it, so the list goes back towards
    // its top by the same amount. The row under the press gives up its click to the drag.
    system->PointerDown(0, Window({500, 560}));
    system->PointerMove(0, Window({500, 500}));
    system->PointerUp(0, Window({500, 500}));
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, before - 60.0f);
    EXPECT_EQ(clicks, 0);
    // Rows outside the viewport are clipped away from touches.
    EXPECT_EQ(system->WidgetAt(Window({500, 700})), nullptr);
}

TEST_F(WidgetInput, ShowingAnObjectRestartsItsAppearAnimation) {
    Image& panel = Box(Root(), "Popup", {600, 600}, {200, 200});
    auto& appear = panel.GameObject().AddComponent<AppearAnimation>();
    appear.SetStyle(AppearStyle::Fade);
    appear.SetTiming(0.5f);
    // One second of frames, twice the animation's length, so it has surely finished before the
    // restart is tested.
    for (int i = 0; i < 60; ++i) engine.Tick(1.0f / 60);
    EXPECT_EQ(appear.Progress(), 1.0f);
    panel.GameObject().SetActive(false);
    panel.GameObject().SetActive(true);
    EXPECT_EQ(appear.Progress(), 0.0f);
    // A time scale of 0 stops scaled time, so progress from here on can come only from unscaled
    // time.
    engine.Time().timeScale = 0.0f;  // menus animate while the game is paused
    // Twelve frames are 0.2 s of the 0.5 s fade. The wide bounds below only require it to be
    // partly visible, whatever curve the fade follows.
    for (int i = 0; i < 12; ++i) engine.Tick(1.0f / 60);
    Vector2 centre = Window({600, 600});
    float midway = system->PixelAt(static_cast<int>(centre.x), static_cast<int>(centre.y)).a;
    EXPECT_GT(midway, 0.05f);
    EXPECT_LT(midway, 0.95f);
    // Another 0.5 s brings the total to 0.7 s, past the end.
    for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60);
    EXPECT_EQ(appear.Progress(), 1.0f);
}

TEST_F(WidgetInput, AnimatorMotionReadsParametersAndConsumesTriggersOnce) {
    auto& animator = Root().AddComponent<Animator>();
    int crashes = 0;
    float speed = 0;
    // The motion runs once per frame and reads the animator's parameters. Consuming the trigger
    // also clears it, so the second frame does not count another crash.
    animator.AddMotion([&](Animator& a, float) {
        if (a.ConsumeTrigger("Crash")) ++crashes;
        speed = a.GetBool("Driving") ? a.GetFloat("Speed") : 0.0f;
    });
    animator.SetTrigger("Crash");
    animator.SetBool("Driving", true);
    // A value that is not a number must not reach the motion. Driving is true, so the 0 expected
    // below really comes from the stored float.
    animator.SetFloat("Speed", std::nanf(""));
    engine.Tick(1.0f / 60);
    engine.Tick(1.0f / 60);
    EXPECT_EQ(crashes, 1);
    EXPECT_EQ(speed, 0.0f);
    animator.SetFloat("Speed", 42);
    engine.Tick(1.0f / 60);
    EXPECT_EQ(speed, 42.0f);
    // A parameter that was never set reads as false.
    EXPECT_FALSE(animator.GetBool("Unknown"));
}

}  // namespace
}  // namespace skarveld::testing
