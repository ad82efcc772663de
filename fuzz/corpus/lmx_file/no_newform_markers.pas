unit u;
interface
{@LMX_HEAD_BEGIN:F}x{@LMX_HEAD_END: F}
implementation
{@LMX_BODY_BEGIN: F}y{@LMX_BODY_END: F}
initialization
end.
