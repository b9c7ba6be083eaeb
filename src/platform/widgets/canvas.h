#pragma once
/// The root of a tree of widgets, and the group settings that a subtree shares.

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class RectTransform;

/// A screen-wide surface of widgets. Its rectangle is the whole canvas; canvases with a higher sort
/// order are drawn over, and catch touches before, those with a lower one.
class Canvas final : public Component {
public:
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    RectTransform& Rect() const;
    /// Fits the canvas rectangle to a canvas size and puts its corner at the origin.
    void SetCanvasSize(const Vector2& size);

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

    int sortOrder_ = 0;
};

/// Fades, locks or lets touches through a whole subtree at once.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return alpha_; }
    /// Kept within 0..1.
    void SetAlpha(float alpha);
    /// When false, the buttons and fields below ignore the pointer.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// When false, touches pass through the subtree to whatever lies below.
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace skarveld
