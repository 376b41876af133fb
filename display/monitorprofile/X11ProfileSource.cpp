#include "X11ProfileSource.h"

#include "IccProfile.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

namespace monitorprofile {

namespace {

template <typename T> struct FreeDeleter
{
    void operator()(T* p) const { std::free(p); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter<T>>;

constexpr std::uint32_t kMaxProfileWords
    = static_cast<std::uint32_t>(colormanage::kMaxProfileBytes / 4);

QString onRoot(const QString& property)
{
    return QCoreApplication::translate("monitorprofile", "%1 of the X root window").arg(property);
}

} // namespace

X11ProfileSource::X11ProfileSource(xcb_connection_t* connection, xcb_window_t root)
    : connection_(connection)
    , root_(root)
{ }

std::unique_ptr<X11ProfileSource> X11ProfileSource::forQt()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || xcb_connection_has_error(c))
        return nullptr;
    // The X screen Qt shows its windows on; the convention's properties live on its root.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? std::make_unique<X11ProfileSource>(c, screen->root) : nullptr;
}

QString X11ProfileSource::propertyName(int index)
{
    return index == 0 ? QStringLiteral("_ICC_PROFILE")
                      : QStringLiteral("_ICC_PROFILE_%1").arg(index);
}

void X11ProfileSource::lookUp(
    const std::vector<Monitor>& monitors, std::function<void(std::vector<Found>)> done)
{
    // Every request of a round goes out before the first reply is awaited: three round trips in
    // all, whatever the number of monitors.
    const std::size_t n = monitors.size();
    std::vector<QByteArray> names(n);
    std::vector<xcb_intern_atom_cookie_t> atomCookies(n);
    for (std::size_t i = 0; i < n; ++i) {
        names[i] = propertyName(monitors[i].index).toLatin1();
        // Only if it exists: no client has set a property of a name no one has interned.
        atomCookies[i] = xcb_intern_atom(
            connection_, 1, static_cast<std::uint16_t>(names[i].size()), names[i].constData());
    }
    std::vector<xcb_atom_t> atoms(n, XCB_ATOM_NONE);
    for (std::size_t i = 0; i < n; ++i) {
        const XcbReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_, atomCookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
    }
    // First its length only (a long length of 0 transfers nothing), then the value of those that
    // can be a profile.
    std::vector<xcb_get_property_cookie_t> sizeCookies(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (atoms[i] != XCB_ATOM_NONE)
            sizeCookies[i] = xcb_get_property(
                connection_, 0, root_, atoms[i], XCB_GET_PROPERTY_TYPE_ANY, 0, 0);
    }
    std::vector<Found> found(n);
    std::vector<bool> fetch(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const QString origin = onRoot(QString::fromLatin1(names[i]));
        found[i] = Found::none(origin);
        if (atoms[i] == XCB_ATOM_NONE)
            continue;
        const XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_, sizeCookies[i], nullptr));
        if (!reply || reply->type == XCB_ATOM_NONE)
            continue;
        if (reply->format != 8) {
            found[i] = Found::failed(
                origin, QCoreApplication::translate("monitorprofile", "not a list of bytes"));
        } else if (reply->bytes_after > colormanage::kMaxProfileBytes) {
            found[i] = Found::failed(origin,
                QCoreApplication::translate("monitorprofile", "%1 bytes, too large for a profile")
                    .arg(reply->bytes_after));
        } else {
            fetch[i] = true;
        }
    }
    std::vector<xcb_get_property_cookie_t> valueCookies(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (fetch[i])
            valueCookies[i] = xcb_get_property(connection_, 0, root_, atoms[i],
                XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxProfileWords + 1);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!fetch[i])
            continue;
        const XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_, valueCookies[i], nullptr));
        // Changed between the two requests: what is there now counts, within the same limits.
        if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8 || reply->bytes_after > 0)
            continue;
        const int length = xcb_get_property_value_length(reply.get());
        found[i] = Found::profile(std::move(found[i].origin),
            QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length));
    }
    done(std::move(found));
}

} // namespace monitorprofile
