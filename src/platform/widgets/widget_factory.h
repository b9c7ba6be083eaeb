#pragma once
/// Builds the common widgets in the shared look, so that every screen is put together the same way.
/// Each returns the main component; place the object with its `RectTransform`.

#include <string>
#include <vector>

#include "platform/widgets/canvas.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/image.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/selectable.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"

namespace skarveld {

class Scene;

enum class ButtonStyle { Accent, Quiet, Gold };

namespace Widgets {

Canvas& MakeCanvas(Scene& scene, std::string name, int sortOrder = 0);
/// An empty widget: an object with a rectangle.
RectTransform& MakeWidget(Object& parent, std::string name);
/// A dark translucent rounded panel.
Image& MakePanel(Object& parent, std::string name);
Image& MakeImage(Object& parent, std::string name, const Color& color, float cornerRadius = 0.0f);
/// A label that fills its object's rectangle (stretch it or size it after).
Text& MakeText(Object& parent, std::string name, const std::string& text, float size = 34.0f,
               TextAlign align = TextAlign::Left);
Text& MakeIcon(Object& parent, std::string name, const std::string& icon, float size = 40.0f);
/// A rounded button with a label and, when given, an icon before it.
Button& MakeButton(Object& parent, std::string name, const std::string& label, const std::string& icon = "",
                   ButtonStyle style = ButtonStyle::Accent);
Slider& MakeSlider(Object& parent, std::string name, float min = 0.0f, float max = 1.0f, float value = 0.5f);
/// A switch with a label on its left.
Toggle& MakeToggle(Object& parent, std::string name, const std::string& label, bool on = false);
Dropdown& MakeDropdown(Object& parent, std::string name, std::vector<std::string> options);
InputField& MakeInputField(Object& parent, std::string name, const std::string& placeholder);
/// A masked viewport with a column of content that grows with its children.
ScrollView& MakeScrollView(Object& parent, std::string name);

}  // namespace Widgets
}  // namespace skarveld
