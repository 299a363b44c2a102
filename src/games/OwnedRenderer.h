#pragma once
// The renderer a task manager creates once, from its own constructor, and owns.
#include <memory>
#include <utility>

template <class Renderer>
class OwnedRenderer {
public:
    // Null when the manager runs headless.
    Renderer* mNativeTaskRenderer = nullptr;

protected:
    template <class... Args>
    Renderer* createRenderer(Args&&... args) {
        mRendererStorage = std::make_unique<Renderer>(std::forward<Args>(args)...);
        mNativeTaskRenderer = mRendererStorage.get();
        return mNativeTaskRenderer;
    }

private:
    std::unique_ptr<Renderer> mRendererStorage;
};
