#!/bin/sh
# Shows that scripts/check-floors.sh reports each kind of fault: it runs the
# checker over small made-up trees, one fault each, and over a clean one.
set -u
checker="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-floors.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# file PATH [INCLUDED...]: a source file of the made-up tree including others.
file() {
    path="$tree/$1"; shift
    mkdir -p "$(dirname "$path")"
    : >"$path"
    for inc in "$@"; do echo "#include \"$inc\"" >>"$path"; done
}

# case NAME STATUS EXPECTED: runs the checker over the tree just made and
# expects its exit status and one line of its output.
case_() {
    name=$1 status=$2 expected=$3
    out=$(sh "$tree/scripts/check-floors.sh" 2>&1)
    got=$?
    if [ "$got" -ne "$status" ] || ! printf '%s\n' "$out" | grep -qF -- "$expected"; then
        echo "FAIL $name: exit $got (wanted $status), output:"; printf '%s\n' "$out"
        echo "  wanted a line with: $expected"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

# new: a clean tree with one unit on each of three floors.
new() {
    tree="$work/$1"
    mkdir -p "$tree/scripts"
    cp "$checker" "$tree/scripts/"
    file src/platform/Base.h
    file src/platform/Base.cpp platform/Base.h
    file src/ledgers/Books.h platform/Base.h
    file src/orders/Order.cpp ledgers/Books.h platform/Base.h
    file tests/orders/OrderTest.cpp orders/Order.h support/Fixture.h
    file src/orders/Order.h
    file tests/support/Fixture.h
}

new clean
case_ "clean tree" 0 "floors kept"

new up
file src/ledgers/Posting.cpp orders/Order.h
case_ "include up a floor" 1 "up      ledgers/Posting.cpp -> orders/Order.h (ledgers is floor 2, orders is floor 4)"

new side
file src/finance/Cash.cpp stock/Ledger.h
file src/stock/Ledger.h
case_ "include sideways" 1 "side    finance/Cash.cpp -> stock/Ledger.h (finance and stock are both floor 5)"

new circle
file src/orders/Items.h
file src/orders/Items.cpp orders/Items.h orders/Order.h
file src/orders/Order.h orders/Items.h
case_ "two units include each other" 1 "circle  orders/Items -> orders/Order -> orders/Items"

new beside
file src/orders/Items.h Order.h
file src/orders/Order.cpp orders/Order.h orders/Items.h
case_ "circle through an include beside the file" 1 "circle  orders/Items -> orders/Order -> orders/Items"

new tests
file src/platform/Base.cpp platform/Base.h support/Fixture.h
case_ "src includes tests" 1 "up      platform/Base.cpp -> support/Fixture.h (src/ never includes tests or fuzz)"

new nofloor
file src/garage/Bay.cpp platform/Base.h
case_ "folder without a floor" 1 "floor?  src/garage/ has no floor"

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
