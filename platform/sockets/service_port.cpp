/*
 * Looks up a service's port with the reentrant getservbyname_r, which fills a caller-owned entry
 * and buffer.
 */
#include "platform/sockets/service_port.h"

#include <array>

#include <arpa/inet.h>
#include <netdb.h>

namespace sockets {

std::optional<std::uint16_t> ServicePort(const std::string &name, const std::string &protocol) {
  servent entry{};
  servent *found = nullptr;
  std::array<char, 1024> buffer{};
  if (getservbyname_r(name.c_str(), protocol.c_str(), &entry, buffer.data(), buffer.size(),
                      &found) != 0 ||
      !found)
    return std::nullopt;
  // s_port holds the port in network byte order inside an int; its low 16 bits are converted to
  // host order.
  return ntohs(static_cast<std::uint16_t>(found->s_port));
}

} // namespace sockets
