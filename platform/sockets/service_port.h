// The port of a named service from the system's services database.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sockets {

// The port (host byte order) of service `name` over `protocol` ("tcp",
// "udp"), or nothing when the database has no such entry.
std::optional<std::uint16_t> ServicePort(const std::string &name, const std::string &protocol);

} // namespace sockets
