// What the forms library's classes say to each other stays between them: a
// program cannot call the methods a form and its controls, or a form and the
// application, use to tell each other of their changes. Checked when this
// file compiles; the calls a program may make are checked alike, so a check
// that could never hold shows.
#include <hostprobe/Application.h>
#include <hostprobe/Controls.h>
#include <hostprobe/Forms.h>
#include <hostprobe/StdCtrls.h>

#include <type_traits>
#include <utility>

using namespace hostprobe;

namespace {

// Callable<T>::value: whether a program may make the call on a T.
#define HOSTPROBE_CALLABLE(Name, Call)                                                             \
    template <class T, class = void> struct Name : std::false_type {};                             \
    template <class T>                                                                             \
    struct Name<T, std::void_t<decltype(std::declval<T&>().Call)>> : std::true_type {};

HOSTPROBE_CALLABLE(CanAskParentWindow, ParentWindow())
HOSTPROBE_CALLABLE(CanAskLoading, Loading())
HOSTPROBE_CALLABLE(CanInsertControl, InsertControl(nullptr))
HOSTPROBE_CALLABLE(CanRemoveControl, RemoveControl(nullptr))
HOSTPROBE_CALLABLE(CanTellBoundsChanged, ControlBoundsChanged())
HOSTPROBE_CALLABLE(CanTellControlFocused, ControlFocused(nullptr))
HOSTPROBE_CALLABLE(CanPreviewKey, PreviewKey(WORD{}))
HOSTPROBE_CALLABLE(CanAskOwnerWindow, OwnerWindow())
HOSTPROBE_CALLABLE(CanTellFormShown, FormShown(nullptr))
HOSTPROBE_CALLABLE(CanTellMainFormDestroyed, MainFormDestroyed())
HOSTPROBE_CALLABLE(CanPassSessionEnd, SessionEndMessage(0u, WPARAM{}))
HOSTPROBE_CALLABLE(CanAskFontHandle, FontHandle())
HOSTPROBE_CALLABLE(CanMinimize, Minimize())
HOSTPROBE_CALLABLE(CanAskIcon, Icon())
#undef HOSTPROBE_CALLABLE

// The form, as its controls' parent: a control of a program's own asks it
// these, through TControlParent.
static_assert(CanAskParentWindow<TControlParent>::value);
static_assert(CanAskLoading<TControlParent>::value);
static_assert(CanAskFontHandle<TControlParent>::value);
static_assert(CanAskFontHandle<TForm>::value);
// What the controls tell their parent is TControl's alone.
static_assert(!CanInsertControl<TControlParent>::value);
static_assert(!CanRemoveControl<TControlParent>::value);
static_assert(!CanTellBoundsChanged<TControlParent>::value);
static_assert(!CanTellControlFocused<TControlParent>::value);
static_assert(!CanPreviewKey<TControlParent>::value);
static_assert(!CanAskParentWindow<TForm>::value);
static_assert(!CanAskLoading<TForm>::value);
static_assert(!CanInsertControl<TForm>::value);
static_assert(!CanRemoveControl<TForm>::value);
static_assert(!CanTellBoundsChanged<TForm>::value);
static_assert(!CanTellControlFocused<TForm>::value);
static_assert(!CanPreviewKey<TForm>::value);

// The application, as the forms' host: a program minimises it and reads its
// icon; what the forms tell it is TForm's alone.
static_assert(CanMinimize<TApplication>::value);
static_assert(CanAskIcon<TApplication>::value);
static_assert(CanMinimize<TFormHost>::value);
static_assert(!CanAskOwnerWindow<TApplication>::value);
static_assert(!CanTellFormShown<TApplication>::value);
static_assert(!CanTellMainFormDestroyed<TApplication>::value);
static_assert(!CanPassSessionEnd<TApplication>::value);
static_assert(!CanAskOwnerWindow<TFormHost>::value);
static_assert(!CanTellFormShown<TFormHost>::value);
static_assert(!CanTellMainFormDestroyed<TFormHost>::value);
static_assert(!CanPassSessionEnd<TFormHost>::value);

} // namespace
