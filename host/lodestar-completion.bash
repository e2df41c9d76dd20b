# bash completion for lodestar: options, commands, the targets of the project named on the command
# line, and the sections and keys of the settings table. Source it, or put it where
# bash-completion looks (~/.local/share/bash-completion/completions/lodestar).

_lodestar_words() {
    "${COMP_WORDS[0]}" --complete="$@" 2>/dev/null
}

# The settings section that a target's keys belong to.
_lodestar_section() {
    case $1 in
        */VEXA_*) echo "${1##*/}" ;;
        config | config:*) echo Configuration ;;
        file:*) echo File ;;
    esac
}

_lodestar() {
    local cur prev words cword
    if declare -F _get_comp_words_by_ref >/dev/null; then
        _get_comp_words_by_ref -n := cur prev words cword
    else
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD - 1]}
    fi
    COMPREPLY=()

    # The project and the command: the first two words that are no option of lodestar's own.
    local i=1 project="" command="" at=0
    while ((i < cword)); do
        case ${words[i]} in
            --plugin | --host-folder | --device | --toolchain) ((i += 2)); continue ;;
            -*) ((i += 1)); continue ;;
        esac
        if [[ -z $project ]]; then
            project=${words[i]}
            [[ $project == help ]] && break
        else
            command=${words[i]}
            at=$i
            break
        fi
        ((i += 1))
    done

    if [[ $project == help ]]; then
        COMPREPLY=($(compgen -W "$(_lodestar_words commands | cut -d' ' -f1 | sort -u)" -- "$cur"))
        return
    fi
    if [[ -z $project ]]; then
        case $prev in
            --plugin | --host-folder) COMPREPLY=($(compgen -f -- "$cur")); return ;;
            --device | --toolchain) return ;;
        esac
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--plugin --host-folder --device --toolchain --help --version" -- "$cur"))
        else
            COMPREPLY=($(compgen -f -X '!*.prj' -- "$cur") $(compgen -d -- "$cur") $(compgen -W help -- "$cur"))
        fi
        return
    fi
    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$(_lodestar_words commands | cut -d' ' -f1 | sort -u)" -- "$cur"))
        return
    fi

    local n=$((cword - at)) first=${words[at + 1]}
    case $command in
        config | file | group)
            if ((n == 1)); then
                COMPREPLY=($(compgen -W "$(_lodestar_words commands | awk -v c="$command" '$1 == c { print $2 }')" -- "$cur"))
            elif [[ $command == file && $first == add ]]; then
                case $prev in
                    --group) COMPREPLY=($(compgen -W "$(_lodestar_words targets "$project" | sed -n 's/^group://p')" -- "$cur")) ;;
                    --type) COMPREPLY=($(compgen -W "c asm cpp header other library object text" -- "$cur")) ;;
                    *) COMPREPLY=($(compgen -f -- "$cur") $(compgen -W "--group --type --allow-missing" -- "$cur")) ;;
                esac
            elif [[ $command == file && $first == remove ]]; then
                COMPREPLY=($(compgen -W "$(_lodestar_words targets "$project" | sed -n 's/^file://p')" -- "$cur"))
            elif [[ $prev == --parent ]]; then
                COMPREPLY=($(compgen -W "$(_lodestar_words targets "$project" | sed -n 's/^group://p')" -- "$cur"))
            fi
            ;;
        get | set | show | settings)
            local target=$first
            [[ $command == set && $first == --raw ]] && { target=${words[at + 2]}; ((n -= 1)); }
            if ((n == 1)); then
                COMPREPLY=($(compgen -W "$(_lodestar_words targets "$project")" -- "$cur"))
                [[ $command == set ]] && COMPREPLY+=($(compgen -W --raw -- "$cur"))
            elif ((n == 2)) && [[ $command == get || $command == set ]]; then
                local section
                section=$(_lodestar_section "$target")
                [[ -n $section ]] && COMPREPLY=($(compgen -W "$(_lodestar_words "keys:$section")" -- "$cur"))
            fi
            ;;
        deps | compile)
            ((n == 1)) && COMPREPLY=($(compgen -W "$(_lodestar_words targets "$project" | sed -n 's/^file://p')" -- "$cur"))
            ;;
        build | rebuild)
            COMPREPLY=($(compgen -W "-j --jobs= -v --verbose --diagnostics=gcc --help" -- "$cur"))
            ;;
        clean)
            COMPREPLY=($(compgen -W "--all --help" -- "$cur"))
            ;;
        makefile)
            COMPREPLY=($(compgen -f -- "$cur"))
            ;;
    esac
    if declare -F __ltrim_colon_completions >/dev/null; then
        __ltrim_colon_completions "$cur"
    fi
}

complete -F _lodestar lodestar
